// The level funnel from collected play data: players per level (started, finished, stopped
// there), median swipes against par, hints per player and median time, read from the
// OpenTelemetry logs an endpoint received and from the game's local record alike; a record
// received twice counts once, replays count for nothing, and an unreadable line is named.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/play_funnel.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class PlayFunnelTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart. A folder left by an earlier
    // run with the same id is removed first, or its files could leak into this test.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("edgefall-funnel-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is handed out. It creates no folders: a name with a subfolder needs
        // that folder to exist already.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // A log record as the game encodes it.
    static Json Record(const std::string& name, const Json& attributes, const std::string& uid) {
        // Json::array forces a list here; each attribute is an object with a key and a typed
        // value. The uid comes first and is what marks a record received twice.
        Json list = Json::array({{{"key", "log.record.uid"}, {"value", {{"stringValue", uid}}}}});
        for (const auto& [key, value] : attributes.items()) {
            Json any;
            // Picks the wrapper by the value's type; the four tests exclude one another for the
            // values used here. An integer goes out as text, as OTLP's JSON form has it for 64-bit
            // numbers: 3 becomes {"intValue": "3"}, while 4.0 stays a number in doubleValue.
            if (value.is_string()) any = {{"stringValue", value}};
            if (value.is_boolean()) any = {{"boolValue", value}};
            if (value.is_number_integer()) any = {{"intValue", std::to_string(value.get<int64_t>())}};
            if (value.is_number_float()) any = {{"doubleValue", value}};
            list.push_back({{"key", key}, {"value", any}});
        }
        return {{"timeUnixNano", "1"}, {"eventName", name}, {"attributes", list}};
    }
    static std::string Request(const std::string& install, const std::vector<Json>& records) {
        // The install id sits on the resource, so it holds for all records of the request and
        // tells the players apart.
        const Json resource = {
            {"attributes", {{{"key", "edgefall.install.id"}, {"value", {{"stringValue", install}}}}}}};
        // dump() without an indent puts the request on a single line, which lets the tests join
        // several with a line break into one file.
        return Json{{"resourceLogs", {{{"resource", resource}, {"scopeLogs", {{{"logRecords", records}}}}}}}}.dump();
    }
    static Json Result(int level, const char* result, int swipes, int hints, double seconds, bool replay = false) {
        // Par is set to the level's number, so the funnel's par for level 1 has to come out as 1.
        return {{"level", level}, {"result", result}, {"swipes", swipes},   {"par", level},    {"hints", hints},
                {"undos", 0},     {"restarts", 0},    {"seconds", seconds}, {"replay", replay}};
    }

    fs::path dir;
};

TEST_F(PlayFunnelTest, CollectedLogsAndALocalRecordMakeOneFunnel) {
    // Player a finishes 1 and 2 and stops in 3; player b finishes 1 and stops in 2 (its records
    // of level 1 arrived twice, in a second request); the local record's player stops in 1.
    const std::string a =
        Request("a", {Record("start_level", {{"level", "1"}}, "a1"), Record("complete_level", {{"level", "1"}}, "a2"),
                      Record("level_result", Result(1, "finished", 1, 0, 4.0), "a3"),
                      Record("start_level", {{"level", "2"}}, "a4"), Record("complete_level", {{"level", "2"}}, "a5"),
                      Record("level_result", Result(2, "finished", 3, 1, 10.0), "a6"),
                      Record("replay_level", {{"level", "1"}}, "a7"),
                      Record("level_result", Result(1, "finished", 9, 5, 99.0, true), "a8"),
                      Record("start_level", {{"level", "3"}}, "a9")});
    const std::vector<Json> bLevelOne = {Record("start_level", {{"level", "1"}}, "b1"),
                                         Record("complete_level", {{"level", "1"}}, "b2"),
                                         Record("level_result", Result(1, "finished", 2, 2, 6.0), "b3")};
    // Repeats b1 to b3 with the same uids and adds new records, like a batch sent again after more
    // was played.
    std::vector<Json> bMore = bLevelOne;
    bMore.push_back(Record("start_level", {{"level", "2"}}, "b4"));
    bMore.push_back(Record("level_result", Result(2, "abandoned", 7, 0, 30.0), "b5"));
    const std::string collected =
        Write("collected.jsonl", a + "\n" + Request("b", bLevelOne) + "\n" + Request("b", bMore) + "\n");
    // The local form has neither an install id nor uids, and it keeps the typed result values
    // under "fields" where start_level uses "parameters".
    const std::string local = Write(
        "analytics.jsonl",
        R"({"time":"t","service":"events","event":"start_level","parameters":{"level":"1"}})"
        "\n"
        R"({"time":"t","service":"events","event":"level_result","fields":{"level":1,"result":"abandoned","swipes":5,"hints":0,"seconds":20.0,"replay":false}})"
        "\n");

    std::string error;
    const auto funnel = Tools::ReadPlayFunnel({collected, local}, error);
    ASSERT_TRUE(funnel) << error;
    EXPECT_EQ(funnel->players, 3u);
    ASSERT_EQ(funnel->levels.size(), 3u);
    const Tools::LevelFunnel& one = funnel->levels[0];
    // Players a, b and the local one started level 1; a and b finished it, which leaves the local
    // one as stopped.
    EXPECT_EQ(one.started, 3u);
    EXPECT_EQ(one.finished, 2u);
    EXPECT_EQ(one.stopped, 1u);
    // The median of 1 and 2. Counting b's record twice would give 2, as would counting the
    // replay's 9 swipes.
    EXPECT_EQ(one.medianSwipes, 1.5) << "the finishes only, the replay left out";
    EXPECT_EQ(one.par, 1);
    // Hints of 0, 2 and 0 over three players. The 5 hints of the replay would raise this to 7 / 3.
    EXPECT_DOUBLE_EQ(one.hintsPerPlayer, 2.0 / 3);
    // Unlike the swipes, the time takes in abandoned tries: the median of 4, 6 and 20. With the
    // replay's 99 it would be 13.
    EXPECT_EQ(one.medianSeconds, 6.0);
    const Tools::LevelFunnel& two = funnel->levels[1];
    EXPECT_EQ(two.started, 2u);
    EXPECT_EQ(two.finished, 1u);
    EXPECT_EQ(two.stopped, 1u);
    EXPECT_EQ(two.medianSwipes, 3.0);
    // The median of a's 10 and b's abandoned 30, while the swipes above count a's finish alone.
    EXPECT_EQ(two.medianSeconds, 20.0);
    const Tools::LevelFunnel& three = funnel->levels[2];
    EXPECT_EQ(three.started, 1u);
    // Player a has a start and no result for level 3; a start without a finish is enough to count
    // as stopped.
    EXPECT_EQ(three.stopped, 1u);
    // Nobody finished this level, so there is no median at all, which is not the same as a median
    // of 0.
    EXPECT_FALSE(three.medianSwipes);

    const std::string table = Tools::FunnelTable(*funnel);
    EXPECT_NE(table.find("3 player(s)"), std::string::npos) << table;
    const std::string svg = Tools::FunnelChartSvg(*funnel, "a <b> & c");
    size_t columns = 0;
    for (size_t at = svg.find("class=\"started\""); at != std::string::npos;
         at = svg.find("class=\"started\"", at + 1)) {
        // The search goes on one character past the last hit, so each column is counted once;
        // there is one for each of the three levels.
        ++columns;
    }
    EXPECT_EQ(columns, 3u);
    // The title goes into XML text, where a bare < or & would make the chart unreadable.
    EXPECT_NE(svg.find("a &lt;b&gt; &amp; c"), std::string::npos);
}

TEST_F(PlayFunnelTest, ALocalRecordAndTheOlderFileItMovedToAreOnePlayer) {
    const auto line = [](const char* event, int level) {
        // Builds one line of the local record. The level is text, and the closing line break lets
        // calls be strung together into a file.
        return std::string(R"({"time":"t","service":"events","event":")") + event + R"(","parameters":{"level":")" +
               std::to_string(level) + "\"}}\n";
    };
    // The record filled up in level 2 and went on in a new analytics.jsonl; another player's
    // record beside it, in a folder of its own.
    fs::create_directories(dir / "one");
    fs::create_directories(dir / "two");
    const std::string older =
        Write("one/analytics.1.jsonl", line("start_level", 1) + line("complete_level", 1) + line("start_level", 2));
    const std::string newer = Write("one/analytics.jsonl", line("complete_level", 2) + line("start_level", 3));
    // Has the same file name as the newer record, so the folder is what must separate the two
    // players.
    const std::string other = Write("two/analytics.jsonl", line("start_level", 1));

    std::string error;
    const auto funnel = Tools::ReadPlayFunnel({older, newer, other}, error);
    ASSERT_TRUE(funnel) << error;
    // The two files in "one" are a single player and the file in "two" is another.
    EXPECT_EQ(funnel->players, 2u);
    ASSERT_EQ(funnel->levels.size(), 3u);
    // Both players started level 1; the one from "two" has no finish there.
    EXPECT_EQ(funnel->levels[0].stopped, 1u);
    EXPECT_EQ(funnel->levels[1].started, 1u);
    EXPECT_EQ(funnel->levels[1].stopped, 0u) << "finished in the newer file";
    EXPECT_EQ(funnel->levels[2].stopped, 1u);
}

TEST_F(PlayFunnelTest, AFileThatCannotBeReadOrALineThatIsNoJsonIsNamed) {
    std::string error;
    EXPECT_FALSE(Tools::ReadPlayFunnel({(dir / "missing.jsonl").string()}, error));
    EXPECT_NE(error.find("missing.jsonl"), std::string::npos) << error;
    const std::string broken = Write("broken.jsonl", "{\"event\":\"start_level\"}\n{cut\n");
    EXPECT_FALSE(Tools::ReadPlayFunnel({broken}, error));
    EXPECT_NE(error.find("broken.jsonl:2"), std::string::npos) << error;
}

}  // namespace

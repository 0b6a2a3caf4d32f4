// The local analytics record: one JSON object per call, in order, stamped with the UTC time of
// the installed clock, never holding the application key; kept under its cap with one older file;
// a file that cannot be written (a folder, a pipe in its place) is reported once, by the two
// services together, and the game goes on.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics_file.h"
#include "engine/clock.h"
#include "engine/event_analytics.h"
#include "engine/log_capture.h"
#include "engine/play_data.h"
#include "engine/play_data_analytics.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Both services are built without a path and reach the record through the current PlayData, so a
// test must call RecordTo before it uses them. SetUp only clears the folder and does not create
// it; each test makes whatever it needs there.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps two runs at the same time from deleting each other's
        // files.
        dir = fs::temp_directory_path() / ("edgefall-analytics-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // 2024-02-29 23:59:58.250 UTC
        Engine::Clock::SetCurrent(std::make_unique<Engine::ManualClock>(Engine::UtcTime(
            sys_days(year(2024) / 2 / 29) + hours(23) + minutes(59) + seconds(58) + milliseconds(250))));
    }
    void TearDown() override {
        // The clock and the play data are set through static calls and would outlast this fixture,
        // so both are replaced before the folder goes.
        Engine::Clock::SetCurrent(nullptr);
        Engine::PlayData::SetCurrent(nullptr);
        fs::remove_all(dir);
    }

    // Parses line by line, so an object broken over two lines or two objects on one line throw and
    // fail the test. The file is opened afresh on each call, and a missing one gives an empty
    // list.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / Engine::AnalyticsFile::FileName);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The raw text, not the parsed lines, so that a search finds a string under whatever field it
    // was written.
    std::string Text() const {
        std::ifstream in(dir / Engine::AnalyticsFile::FileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The services of every frontend, recording to `file`.
    static void RecordTo(const fs::path& file) {
        Engine::PlayData::SetCurrent(
            std::make_unique<Engine::PlayData>("test", Engine::AnalyticsFile::Writer(file), nullptr));
    }

    fs::path dir;
    Engine::PlayDataProgressionAnalytics progression;
    Engine::PlayDataEventAnalytics events;
};

TEST_F(AnalyticsFileTest, EveryCallIsOneTimeStampedLineInOrderAndTheKeyIsNeverWritten) {
    fs::create_directories(dir / "nested");
    // The ".." only resolves while "nested" exists, hence the folder made above; the path ends at
    // the same file that Lines and Text read.
    RecordTo(dir / "nested" / ".." / Engine::AnalyticsFile::FileName);
    progression.Initialize();
    events.StartSession("ABCDEFGHIJ0123456789", true);
    progression.AddProgressionEvent(Engine::ProgressionStatus::Start, "game");
    events.AddEvent("start_level", {{"level", "1"}});
    progression.AddProgressionEvent(Engine::ProgressionStatus::Complete, "game");
    events.AddEvent("complete_level", {{"level", "1"}});

    const std::vector<nlohmann::json> lines = Lines();
    // One line for each of the six calls so far. ASSERT, because the indexing below needs them to
    // be there.
    ASSERT_EQ(lines.size(), 6u);
    // The first two lines are compared as whole objects: key order does not matter, but an extra
    // field, such as the session's key, would fail.
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(
                  R"({"time": "2024-02-29T23:59:58.250Z", "service": "progression", "event": "initialize"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time": "2024-02-29T23:59:58.250Z", "service": "events",
                                                 "event": "session_start", "error_reporting": true})"));
    EXPECT_EQ(lines[2]["event"], "start");
    EXPECT_EQ(lines[2]["progression"], "game");
    EXPECT_EQ(lines[3]["parameters"], nlohmann::json::parse(R"({"level": "1"})"));
    EXPECT_EQ(lines[4]["event"], "complete");
    EXPECT_EQ(lines[5]["event"], "complete_level");
    // Design event values keep their JSON types: the level is the number 1 here, where the
    // parameters above hold the text "1".
    events.AddDesignEvent("level_result", {{"level", int64_t{1}}, {"replay", false}, {"seconds", 2.5}});
    EXPECT_EQ(Lines().back()["fields"], nlohmann::json::parse(R"({"level": 1, "replay": false, "seconds": 2.5})"));
    EXPECT_EQ(Text().find("ABCDEFGHIJ0123456789"), std::string::npos);
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsReportedOnceAndNothingWaits) {
    const fs::path file = dir / Engine::AnalyticsFile::FileName;
    const auto folder = [&] { fs::create_directories(file); };
    // A pipe nobody reads: opening it for writing the usual way would wait for ever.
    const auto pipe = [&] {
        // mkfifo does not create parent folders, and the loop has just removed this one.
        fs::create_directories(dir);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    };
    // The two lambdas have different types, so each is wrapped in std::function to share one list.
    // Every round starts from an empty folder and a new writer, which has its own single report to
    // make.
    for (const auto& make : {std::function<void()>(folder), std::function<void()>(pipe)}) {
        fs::remove_all(dir);
        make();
        RecordTo(file);
        Engine::LogCapture log;
        progression.Initialize();
        events.AddEvent("start_level", {{"level", "1"}});
        events.AddEvent("start_level", {{"level", "2"}});
        // Three calls through two services leave one entry of any severity; the next line shows
        // that this entry is the warning.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1u);
        EXPECT_NE(log.Entries()[0].message.find("Analytics reports cannot be written"), std::string::npos);
        // The folder or pipe must not have been replaced by a plain file.
        EXPECT_FALSE(fs::is_regular_file(file));
    }
}

TEST_F(AnalyticsFileTest, AFullRecordMovesToTheOlderFileAndStartsAgain) {
    const fs::path file = dir / Engine::AnalyticsFile::FileName;
    fs::create_directories(dir);
    // The cap is in bytes and small enough for twenty short lines to pass it. Had no move
    // happened, file_size on the older file below would throw.
    Engine::AnalyticsFile record(file, 400);
    for (int i = 0; i < 20; ++i) record.Append(Engine::Json::ObjectOf({{"n", i}}));
    const uintmax_t size = fs::file_size(file);
    EXPECT_LE(size, 400u);
    EXPECT_LE(fs::file_size(record.OlderFile()), 400u);
    EXPECT_EQ(record.OlderFile(), dir / Engine::AnalyticsFile::OlderFileName);
    // Nothing of the newest lines is lost, and the older file ends where the new one starts.
    std::ifstream older(record.OlderFile());
    std::string line, last;
    while (std::getline(older, line)) last = line;
    // If the older file ended at 17, the current one must begin at 18: a line dropped in the move
    // would give 19, a line kept in both 17.
    EXPECT_EQ(nlohmann::json::parse(last)["n"].get<int>() + 1, Lines().front()["n"].get<int>());
    EXPECT_EQ(Lines().back()["n"], 19);
}

TEST(ApplicationKey, IsTwentyUpperCaseLettersAndDigits) {
    EXPECT_TRUE(Engine::EventAnalytics::IsWellFormedKey("EDGEFALL0000DEVKEY00"));
    // The empty, 19 and 21 character keys fail on length alone; the other three have the right 20
    // characters and fail on lower case, a hyphen and a space.
    for (const char* bad : {"", "EDGEFALL0000DEVKEY0", "EDGEFALL0000DEVKEY000", "edgefall0000devkey00",
                            "EDGEFALL0000DEVKEY0-", "EDGEFALL 000DEVKEY00"}) {
        EXPECT_FALSE(Engine::EventAnalytics::IsWellFormedKey(bad)) << '"' << bad << '"';
    }
}

}  // namespace

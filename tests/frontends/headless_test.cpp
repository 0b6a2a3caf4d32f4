// The edgefall-headless command line, run as a separate process: its report lines, its exit
// status, and what it keeps in the data directory between runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/common/http_receiver.h"

namespace {

namespace fs = std::filesystem;

// What one finished process left behind. status keeps -1 unless the shell command ended by
// exiting, so an assertion on 0 or 2 also fails for a run that was cut off. lines and out grow
// together in Headless: one entry in lines for each line of out, even for a line that is not JSON,
// which is held as a discarded value.
struct RunResult {
    int status = -1;
    std::vector<nlohmann::json> lines;  // stdout, one JSON object per line
    std::string out;                    // stdout as it stands
    std::string err;

    // The report lines of one type.
    std::vector<nlohmann::json> OfType(const std::string& type) const {
        // value() throws on anything but a JSON object, so OfType suits runs that print reports.
        // The plain words of an export or import are read from out instead. Matches keep their
        // printed order, which lets tests read the first and second start_level as a sequence.
        std::vector<nlohmann::json> out;
        for (const auto& line : lines) {
            if (line.value("type", "") == type) out.push_back(line);
        }
        return out;
    }
};

// Each test works in a directory of its own, named after the process id and the test, so test
// processes running side by side do not share stores or output files. Nothing is kept in the
// fixture between two Headless calls but this directory, so whatever a second run knows of the
// first came from disk.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("edgefall-headless-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would carry old progress into
        // the test, so it is cleared before it is made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program through the shell and waits for it to end. The arguments are pasted in
    // unquoted, so a caller has to put single quotes around any path or code it passes. Both
    // output files are overwritten by the next call, which is why they are read into the result
    // before returning.
    RunResult Headless(const std::string& arguments) const {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        const std::string command = "'" + std::string(EDGEFALL_HEADLESS_BINARY) + "' " + arguments + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        RunResult run;
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit status: a program that exits with 2 has to
        // be unpacked by WEXITSTATUS before it compares equal to 2.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            // getline strips the line end, so it is put back. Tests can then compare out with a
            // text that ends in a newline.
            run.out += line + '\n';
            // With exceptions turned off, a bad line gives a discarded value. The failure below
            // can then quote the line, and the lines after it are still read.
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            // Moving progress prints words, not a report.
            if (arguments.find("-progress ") == std::string::npos) {
                EXPECT_FALSE(parsed.is_discarded()) << "not a JSON line: " << line;
            }
            run.lines.push_back(parsed);
        }
        std::ifstream errors(err);
        // The stream buffer iterators copy every character, blanks and line ends included, so
        // messages that span words or lines can be searched as printed.
        run.err.assign(std::istreambuf_iterator<char>(errors), {});
        return run;
    }
    // Quoted for the shell. SetUp does not make this directory, so the runs that save into it have
    // to create it themselves.
    std::string DataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }

    fs::path dir;
};

TEST_F(HeadlessTest, APlayedLevelIsReportedFrameByFrameAndTheNextOneStarts) {
    // The shipped level 1: the block pushes the only cube off the right edge.
    const RunResult run = Headless("--swipes R " + DataDir());
    ASSERT_EQ(run.status, 0) << run.err;
    // Stops the test before the fixed indexes below would read past the end of a short report.
    ASSERT_GE(run.lines.size(), 8u);
    // Whole objects are compared, so an added or missing field fails here too. The order of the
    // keys in the printed line does not matter.
    EXPECT_EQ(run.lines[0], nlohmann::json::parse(R"({"frame": 0, "type": "session_start"})"));
    EXPECT_EQ(run.lines[1], nlohmann::json::parse(
                                R"({"frame": 2, "type": "progression", "status": "start", "progression": "game"})"));
    EXPECT_EQ(run.lines[2], nlohmann::json::parse(R"({"frame": 2, "type": "start_level", "level": 1})"));

    const auto completion = run.OfType("completion");
    // One swipe gives one completion, and since level 1 has a single cube its value goes straight
    // to 1.0.
    ASSERT_EQ(completion.size(), 1u);
    EXPECT_EQ(completion[0]["value"], 1.0);
    const auto completed = run.OfType("complete_level");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]["level"], 1);
    EXPECT_EQ(completed[0]["frame"], completion[0]["frame"]) << "the last cube's fall completes the level";
    const auto started = run.OfType("start_level");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]["level"], 2);
    EXPECT_GT(started[1]["frame"].get<int>(), completed[0]["frame"].get<int>() + 30) << "after the completion sequence";

    const nlohmann::json& summary = run.lines.back();
    EXPECT_EQ(summary["type"], "summary");
    // With no letters left to play, the run ends on the very frame that starts level 2. The
    // summary therefore shows that level untouched, with both of its cubes.
    EXPECT_EQ(summary["frames"], started[1]["frame"]);
    EXPECT_EQ(summary["level"], 2);
    EXPECT_EQ(summary["cubes_left"], 2);

    // The data directory keeps the store and the analytics record.
    std::ifstream store(dir / "data" / "prefs.json");
    // The saved level is the one to play next, so finishing level 1 stores 2.
    EXPECT_EQ(nlohmann::json::parse(store)["CurrentLevel"], 2);
    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::stringstream text;
    text << analytics.rdbuf();
    // The analytics record holds the level as the string "1", while the report line on stdout
    // checked above holds the number 1.
    EXPECT_NE(text.str().find(R"("event":"complete_level","parameters":{"level":"1"})"), std::string::npos)
        << text.str();
    EXPECT_EQ(text.str().find("EDGEFALL0000DEVKEY00"), std::string::npos) << "the key is not recorded";
}

// The four steps depend on their order: the first run has to finish level 1 so that the second can
// start at 2, and the reset only shows something because 2 was saved before it.
TEST_F(HeadlessTest, TheDataDirectoryCarriesProgressAndResetProgressClearsIt) {
    ASSERT_EQ(Headless("--swipes R " + DataDir()).status, 0);
    const RunResult again = Headless(DataDir());
    ASSERT_EQ(again.status, 0) << again.err;
    // at(0) throws if no level started, which fails the test cleanly, where plain indexing of an
    // empty vector would be undefined.
    EXPECT_EQ(again.OfType("start_level").at(0)["level"], 2);

    const RunResult reset = Headless("--reset-progress " + DataDir());
    ASSERT_EQ(reset.status, 0) << reset.err;
    EXPECT_EQ(reset.OfType("start_level").at(0)["level"], 1);

    // Without a data directory every run starts afresh.
    ASSERT_EQ(Headless("--swipes R").status, 0);
    // The run before this one finished level 1 as well, so starting at 1 again shows that nothing
    // was carried over.
    EXPECT_EQ(Headless("").OfType("start_level").at(0)["level"], 1);
}

// The first directory holds level 2, and the second is tried with a damaged code and then with the
// whole one. A plain run after each import reads the level back, so the check is on what was
// stored and not just on the message.
TEST_F(HeadlessTest, AProgressCodeCarriesTheProgressToAnotherDataDirectoryAndABadOneChangesNothing) {
    ASSERT_EQ(Headless("--swipes R " + DataDir()).status, 0);
    const RunResult exported = Headless("--export-progress " + DataDir());
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The code is the first line of the output, and whatever is printed after it is left out.
    const std::string code = exported.out.substr(0, exported.out.find('\n'));
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(code.rfind("EF1-", 0), 0u) << code;

    const std::string other = "--data-dir '" + (dir / "other").string() + "'";
    // The last three characters are taken off, which the program has to notice from the code
    // alone.
    const RunResult refused = Headless("--import-progress '" + code.substr(0, code.size() - 3) + "' " + other);
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err, ::testing::HasSubstr("cut short"));
    EXPECT_THAT(refused.err, ::testing::HasSubstr("Nothing was changed."));
    EXPECT_EQ(Headless(other).OfType("start_level").at(0)["level"], 1);

    const RunResult imported = Headless("--import-progress '" + code + "' " + other);
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The whole of stdout is compared, so an import prints this sentence and no report lines.
    EXPECT_EQ(imported.out, "Progress taken in: the saved level is 2.\n");
    EXPECT_EQ(Headless(other).OfType("start_level").at(0)["level"], 2);
}

TEST_F(HeadlessTest, ARunWhoseProgressCannotBeSavedExitsWithStatusOneAndSaysSo) {
    // Nobody, root included, can make a file in /proc: every save of the run fails.
    const RunResult run = Headless("--swipes R --data-dir /proc/self");
    // Status 1 is for a run that played but could not keep its progress. Refused arguments and
    // unusable content give 2 in the tests below.
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, ::testing::HasSubstr(
                             "edgefall-headless: the progress of this run could not be saved in \"/proc/self\""));
    // Two starts mean that level 1 was finished and level 2 begun in spite of the failed saves.
    EXPECT_EQ(run.OfType("start_level").size(), 2u) << "the game itself ran";
}

TEST_F(HeadlessTest, ZUndoesASwipeAndXRestartsTheLevel) {
    // Level 1 by R; on level 2, R drops one of its two cubes, Z brings it back, X restarts, RD clears it.
    const RunResult run = Headless("--swipes RRZXRD");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<double> completions;
    for (const auto& line : run.OfType("completion")) completions.push_back(line["value"]);
    // Six letters give five values, because X reports no completion. Level 1 gives 1.0; on level
    // 2, R gives 0.5, Z takes it back to 0.0, and after the restart R and D give 0.5 and 1.0. The
    // values are halves and wholes, so comparing doubles exactly is sound.
    EXPECT_EQ(completions, (std::vector<double>{1.0, 0.5, 0.0, 0.5, 1.0}));
    const auto restarts = run.OfType("restart_level");
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0]["level"], 2);
    EXPECT_GT(restarts[0]["frame"].get<int>(), 0);
    std::vector<int> started;
    for (const auto& line : run.OfType("start_level")) started.push_back(line["level"]);
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3})) << "a restart is no new start";
}

TEST_F(HeadlessTest, HPrintsTheHintedSwipeOrInADeadEndTheButtonThatLeadsBack) {
    // D then R clears it; L first leaves the block where it never reaches the cube again.
    std::ofstream(dir / "levels.json")
        << R"({"levelSettings": [{"fieldSize": {"x": 4, "y": 3}, "serializedField": [1,1,0, 1,3,1, 1,1,2, 1,1,0]}]})";
    // The letters in turn: H names D, L goes the wrong way, H finds no swipe, Z takes L back, H
    // names D again, and D and R finish the level.
    const RunResult run = Headless("--levels '" + (dir / "levels.json").string() + "' --swipes HLHZHDR");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto hints = run.OfType("hint");
    ASSERT_EQ(hints.size(), 3u);
    // The frame is copied from the report itself because its number is not what is tested.
    // Comparing the rest as a whole also shows that a hint with a swipe carries no advice.
    EXPECT_EQ(hints[0], (nlohmann::json{{"frame", hints[0]["frame"]}, {"type", "hint"}, {"level", 1}, {"swipe", "D"}}));
    // The key has to be present with a null value: these objects are const, and reading a missing
    // key from a const object is undefined.
    EXPECT_EQ(hints[1]["swipe"], nullptr);
    EXPECT_EQ(hints[1]["advice"], "undo");
    EXPECT_EQ(hints[2]["swipe"], "D") << "back on the way after the undo";
    EXPECT_EQ(run.OfType("complete_level").size(), 1u) << "each letter waited for the hint before it";
}

TEST_F(HeadlessTest, ReplayPlaysAFinishedLevelAgainAndGoesBackToTheSavedLevel) {
    const std::string data = "--data-dir '" + (dir / "data").string() + "'";
    ASSERT_EQ(Headless(data + " --swipes R").status, 0);  // level 1 finished: the saved level is 2
    const RunResult run = Headless(data + " --replay 1 --swipes R");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto replays = run.OfType("replay_level");
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(replays[0]["level"], 1);
    std::vector<int> started;
    for (const auto& line : run.OfType("start_level")) started.push_back(line["level"]);
    // The replayed level is announced by replay_level, so 1 does not appear among the starts.
    EXPECT_EQ(started, (std::vector<int>{2, 2})) << "the saved level, then the saved level again after the replay";
    EXPECT_TRUE(run.OfType("complete_level").empty()) << "the replay's completion is no progress";
    EXPECT_EQ(run.lines.back()["level"], 2);

    // Level 2 is the saved level and not yet finished. The refusal goes to stderr, and the run
    // still ends with status 0, unlike a bad argument.
    const RunResult refused = Headless(data + " --replay 2");
    EXPECT_EQ(refused.status, 0);
    EXPECT_THAT(refused.err, ::testing::HasSubstr("level 2 cannot be replayed"));
}

TEST_F(HeadlessTest, RandomSwipesWithASeedRepeatAndMaxFramesEndsTheRun) {
    const RunResult first = Headless("--seed 7 --random-swipes 12 --dt 0.02");
    const RunResult second = Headless("--seed 7 --random-swipes 12 --dt 0.02");
    ASSERT_EQ(first.status, 0) << first.err;
    // All report lines are compared, frame numbers included, so the two runs have to agree in
    // timing as well as in swipes.
    EXPECT_EQ(first.lines, second.lines);

    const RunResult capped = Headless("--random-swipes 1000 --max-frames 50");
    ASSERT_EQ(capped.status, 0) << capped.err;
    // Fifty frames are far too few for a thousand swipes, so the limit ends the run, and it counts
    // as a normal end with status 0.
    EXPECT_EQ(capped.lines.back()["frames"], 50);
}

TEST_F(HeadlessTest, FollowHintsMakesRandomSwipesHintsWithItsProbability) {
    // Every one a hint: the shipped levels 1 (R) and 2 (RD), as FFF plays them.
    const RunResult always = Headless("--seed 3 --random-swipes 3 --follow-hints 1");
    ASSERT_EQ(always.status, 0) << always.err;
    // Three swipes, each by a hint: one finishes level 1 and two finish level 2.
    EXPECT_EQ(always.OfType("hint").size(), 3u);
    EXPECT_EQ(always.OfType("complete_level").size(), 2u);

    const RunResult half = Headless("--seed 3 --random-swipes 40 --follow-hints 0.5");
    ASSERT_EQ(half.status, 0) << half.err;
    // Half of 40 is 20, and the bounds leave 10 on either side, about three standard deviations.
    // The seed is fixed, so the count does not change from one run of the test to the next.
    EXPECT_THAT(half.OfType("hint").size(), ::testing::AllOf(::testing::Ge(10u), ::testing::Le(30u)));

    // A seed plays the same random swipes with or without the option at 0.
    EXPECT_EQ(Headless("--seed 3 --random-swipes 12 --follow-hints 0").lines,
              Headless("--seed 3 --random-swipes 12").lines);
}

// Both levels have a level_result: the first for the finished level 1, the second for level 2 as
// the run gives it up.
TEST_F(HeadlessTest, GiveUpEndsTheRunAfterSoManyTriesOnOneLevel) {
    // Level 1 by R; on level 2 the hint asked is no try, the restart, the undo and R are three, so
    // the D that would finish it is never given.
    const RunResult run = Headless("--swipes RHXZRD --give-up 3");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.OfType("complete_level").size(), 1u);
    const auto results = run.OfType("level_result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1]["level"], 2);
    EXPECT_EQ(results[1]["result"], "abandoned");
    // The limit and this field count different things: X, Z and R make up the three tries, but R
    // alone is a swipe.
    EXPECT_EQ(results[1]["swipes"], 1) << "the tries of level 1 do not count on level 2";
    EXPECT_EQ(results[1]["hints"], 1);
    EXPECT_EQ(results[1]["restarts"], 1);
    EXPECT_EQ(run.lines.back()["level"], 2);
    // The last R dropped one of the two cubes. Had D still been played, none would be left and the
    // level would be 3.
    EXPECT_EQ(run.lines.back()["cubes_left"], 1);
}

TEST_F(HeadlessTest, FFollowsTheHintsAndPlayDataReachesTheAnalyticsEndpoint) {
    // The receiver lives in the test process and answers while Headless blocks this thread. It is
    // made before the run because its address goes on the command line.
    Testing::HttpReceiver receiver;
    const RunResult run = Headless("--swipes FFF --analytics-endpoint " + receiver.Url() + " " + DataDir());
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> completed;
    for (const auto& line : run.OfType("complete_level")) completed.push_back(line["level"]);
    EXPECT_EQ(completed, (std::vector<int>{1, 2})) << "the shipped levels 1 (R) and 2 (RD) by their hints";
    const auto results = run.OfType("level_result");
    ASSERT_EQ(results.size(), 3u);
    // Level 2 took two F letters, and each is counted as a hint of that level.
    EXPECT_EQ(results[1]["hints"], 2);
    EXPECT_EQ(results[2]["result"], "abandoned") << "level 3, left as the run ended";
    EXPECT_EQ(run.lines.back()["type"], "summary");

    // What the run reported, the endpoint got before the game closed, and nothing waits.
    std::vector<std::string> events;
    // The process has ended by now, so there is nothing to wait for. The records may be spread
    // over several requests, so the names are gathered from all of them before counting.
    for (const auto& request : receiver.Requests()) {
        const nlohmann::json body = nlohmann::json::parse(request.body);
        for (const auto& record : body["resourceLogs"][0]["scopeLogs"][0]["logRecords"]) {
            events.push_back(record["eventName"]);
        }
    }
    // The exact count checks both ways: a lost record would give fewer than three, and one sent
    // twice would give more.
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_result"), 3) << ::testing::PrintToString(events);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start_level"), 3);
    EXPECT_FALSE(fs::exists(dir / "data" / "playdata.queue"));
}

// Neither of the two layouts can be built, so there is no other level to move on to. The run
// reports the layouts and then ends without starting a level.
TEST_F(HeadlessTest, ALevelListWithoutAPlayableLayoutExitsWithStatusTwo) {
    std::ofstream(dir / "levels.json")
        << R"({"levelSettings": [{"fieldSize": {"x": 2, "y": 2}, "serializedField": [3, 1, 1, 1]},
                                 {"fieldSize": {"x": 2, "y": 2}, "serializedField": [1, 2, 1, 1]}]})";
    const RunResult run = Headless("--levels '" + (dir / "levels.json").string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, ::testing::HasSubstr("no layout of the level list can be built"));
    EXPECT_THAT(run.err, ::testing::HasSubstr("edgefall-headless: no level of the level list can be played"));
    EXPECT_TRUE(run.OfType("start_level").empty());
}

TEST_F(HeadlessTest, BadArgumentsAndBadContentExitWithStatusTwoAndSayWhy) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Each message is what has to follow the program's name on stderr. The cases "-3" and "-1"
    // also show that a word beginning with a dash is taken as the value of the option before it,
    // and "2x" that a number followed by other characters is refused whole.
    const std::vector<Case> cases = {
        {"--bogus", "unknown option \"--bogus\""},
        {"--swipes", "--swipes needs a value"},
        {"--swipes UDQ", "--swipes takes the letters U, D, L, R, Z, X, H and F only, not \"UDQ\""},
        {"--analytics-endpoint http://collector.example",
         "--analytics-endpoint takes an https:// address, or http:// to this machine, not "
         "\"http://collector.example\""},
        {"--dt 0", "--dt takes seconds above 0 and at most 1, not \"0\""},
        {"--dt fast", "--dt takes seconds above 0 and at most 1, not \"fast\""},
        {"--max-frames -3", "--max-frames takes a whole number from 1 up, not \"-3\""},
        {"--random-swipes 2x", "--random-swipes takes a whole number from 0 to 100000000, not \"2x\""},
        {"--follow-hints 1.5", "--follow-hints takes a share from 0 to 1, not \"1.5\""},
        {"--give-up 0", "--give-up takes a whole number from 1 up, not \"0\""},
        {"--seed -1", "--seed takes a whole number from 0 up, not \"-1\""},
        {"--content /nonexistent/content",
         "the content cannot be loaded: /nonexistent/content/settings/game_settings_aggregator.json: cannot be read"},
        {"--levels /nonexistent/levels.json", "the content cannot be loaded: /nonexistent/levels.json: cannot be read"},
    };
    for (const Case& c : cases) {
        const RunResult run = Headless(c.arguments);
        // Expectations that do not stop the loop let one failing case be seen along with the
        // others, and the arguments tell which one it was.
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_THAT(run.err, ::testing::HasSubstr("edgefall-headless: " + c.message)) << c.arguments;
    }
}

}  // namespace

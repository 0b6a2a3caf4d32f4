// The local analytics record: one JSON object per call, in order, stamped with the UTC time of
// the installed clock, never holding the application key; a file that cannot be written is
// reported once and the game goes on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics_file.h"
#include "engine/clock.h"
#include "engine/event_analytics.h"
#include "engine/file_event_analytics.h"
#include "engine/file_progression_analytics.h"
#include "engine/log_capture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Gives each test a folder path with nothing at it and a clock that stands still, so time stamps
// can be compared as exact text. The folder is only named here, not created: a test that expects
// records on disk also expects the writer to make the folders it needs.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, so whatever an earlier one left is removed first.
        dir = fs::temp_directory_path() / ("edgefall-analytics-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // 2024-02-29 23:59:58.250 UTC
        Engine::Clock::SetCurrent(std::make_unique<Engine::ManualClock>(Engine::UtcTime(
            sys_days(year(2024) / 2 / 29) + hours(23) + minutes(59) + seconds(58) + milliseconds(250))));
    }
    void TearDown() override {
        // The clock is shared by the whole process; left in place, it would go on giving February
        // 2024 to later tests.
        Engine::Clock::SetCurrent(nullptr);
        fs::remove_all(dir);
    }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / Engine::AnalyticsFile::FileName);
        // A line that is not complete JSON makes parse throw, so a cut or merged record fails the
        // test. A missing file gives an empty list.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::string Text() const {
        std::ifstream in(dir / Engine::AnalyticsFile::FileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

TEST_F(AnalyticsFileTest, EveryCallIsOneTimeStampedLineInOrderAndTheKeyIsNeverWritten) {
    const fs::path file = dir / "nested" / ".." / Engine::AnalyticsFile::FileName;
    Engine::FileProgressionAnalytics progression(file);
    // Two separate writers share one path, so the order checked below holds only if neither
    // truncates the file or holds its lines back.
    Engine::FileEventAnalytics events(file);
    progression.Initialize();
    events.StartSession("ABCDEFGHIJ0123456789", true);
    progression.AddProgressionEvent(Engine::ProgressionStatus::Start, "game");
    events.AddEvent("start_level", {{"level", "1"}});
    progression.AddProgressionEvent(Engine::ProgressionStatus::Complete, "game");
    events.AddEvent("complete_level", {{"level", "1"}});

    // Read while both writers are still alive: each call must have reached the file by the time it
    // returned, not when a destructor runs.
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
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
    EXPECT_EQ(Text().find("ABCDEFGHIJ0123456789"), std::string::npos);
}

TEST_F(AnalyticsFileTest, AnUnwritableFileIsReportedOnceAndNothingStops) {
    fs::create_directories(dir / Engine::AnalyticsFile::FileName);  // a directory where the file should be
    // Capturing starts before the service is built, so a warning counts whether the constructor or
    // the first write gives it.
    Engine::LogCapture log;
    Engine::FileEventAnalytics events(dir / Engine::AnalyticsFile::FileName);
    events.AddEvent("start_level", {{"level", "1"}});
    events.AddEvent("start_level", {{"level", "2"}});
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(ApplicationKey, IsTwentyUpperCaseLettersAndDigits) {
    EXPECT_TRUE(Engine::EventAnalytics::IsWellFormedKey("EDGEFALL0000DEVKEY00"));
    // In order: empty, 19 characters, 21 characters, lower case, and two of the right length with
    // a dash and a space.
    for (const char* bad : {"", "EDGEFALL0000DEVKEY0", "EDGEFALL0000DEVKEY000", "edgefall0000devkey00",
                            "EDGEFALL0000DEVKEY0-", "EDGEFALL 000DEVKEY00"}) {
        EXPECT_FALSE(Engine::EventAnalytics::IsWellFormedKey(bad)) << '"' << bad << '"';
    }
}

}  // namespace

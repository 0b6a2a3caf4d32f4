/*
 * Checks how the time between two runs of the game is measured, first at the level of the date
 * text and then through a tracker living in a scene. The text tests need no set-up. The tracker
 * tests install a hand-driven clock and a save-counting preferences store, write a close time,
 * then create the tracker, which reads that key once at creation. Pause notifications go the other
 * way: the tracker writes the clock's time under the same key and flushes the store.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/log_capture.h"
#include "engine/prefs_store.h"
#include "tests/common/scene_fixture.h"
#include "utilities/kit/invariant_date_time.h"
#include "utilities/kit/offline_time_tracker.h"

using namespace std::chrono;
using Engine::LogEntry;
using Engine::LogSeverity;
using Utilities::InvariantDateTime;
using Utilities::OfflineTimeTracker;

namespace {

// Adds the time of day to the midnight that starts the given calendar day, so results are whole
// seconds. Tests that need a fraction add milliseconds themselves.
Engine::UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year(y) / month(mo) / day(d)} + hours(h) + minutes(mi) + seconds(s);
}

// A store that counts how often it was made durable.
class CountingStore final : public Engine::PrefsStore {
public:
    // The counter belongs to the caller because the store itself is handed over to PrefsStore. It
    // must outlive the store.
    explicit CountingStore(int* saves) : saves(saves) {}
    // Reports success without writing anything to disk, so the count is the only trace of a flush.
    bool Save() override {
        ++*saves;
        return true;
    }

private:
    int* saves;
};

TEST(InvariantDateTime, WritesMonthDayYearAndA24HourClock) {
    EXPECT_EQ(InvariantDateTime::Format(At(2023, 5, 12, 14, 3, 27)), "05/12/2023 14:03:27");
    EXPECT_EQ(InvariantDateTime::Format(At(2024, 12, 31, 0, 0, 0)), "12/31/2024 00:00:00");
    // The fraction is cut off, not rounded: 23:59:59.999 stays on 02/29 instead of turning into
    // 03/01 00:00:00.
    EXPECT_EQ(InvariantDateTime::Format(At(2024, 2, 29, 23, 59, 59) + milliseconds(999)), "02/29/2024 23:59:59");
}

// The round trip is exact only because the time has no fraction; 14:03:27.4 would come back as
// 14:03:27. The second date is a leap day, which has to be accepted in 2024.
TEST(InvariantDateTime, ReadsBackWhatItWrites) {
    const Engine::UtcTime t = At(2023, 5, 12, 14, 3, 27);
    EXPECT_EQ(InvariantDateTime::Parse(InvariantDateTime::Format(t)), t);
    EXPECT_EQ(InvariantDateTime::Parse("02/29/2024 23:59:59"), At(2024, 2, 29, 23, 59, 59));
}

class UnreadableDate : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableDate, IsNotADate) { EXPECT_EQ(InvariantDateTime::Parse(GetParam()), std::nullopt); }

// The dates each break one rule: a missing leading zero, a trailing space, a wrong separator, a
// month outside 1 to 12, a day that the month lacks (2023 is no leap year, April has 30 days),
// year 0, a time field one past its maximum, a letter among digits, or year-first order.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableDate,
                         ::testing::Values("", "garbage", "5/12/2023 14:03:27", "05/12/2023 14:03:27 ",
                                           "05/12/2023T14:03:27", "13/01/2023 00:00:00", "00/01/2023 00:00:00",
                                           "02/29/2023 00:00:00", "04/31/2023 00:00:00", "01/01/0000 00:00:00",
                                           "01/01/2023 24:00:00", "01/01/2023 12:60:00", "01/01/2023 12:00:60",
                                           "01/01/2023 1a:00:00", "2023-05-12 14:03:27"));

class OfflineTimeTrackerTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Testing::SceneTest::SetUp();
        // Starts 400 ms into a second, so that tests can tell the live clock from the stored text,
        // which keeps whole seconds.
        auto c = std::make_unique<Engine::ManualClock>(At(2023, 5, 12, 14, 3, 27) + milliseconds(400));
        // The raw pointer has to be taken before the move, which leaves c empty. It lets tests
        // advance a clock they no longer own.
        clock = c.get();
        Engine::Clock::SetCurrent(std::move(c));
        Engine::PrefsStore::SetCurrent(std::make_unique<CountingStore>(&saves));
    }
    // Clock and store are process-wide, so both are replaced here to keep them from reaching the
    // next test. The store also points at this fixture's save counter.
    void TearDown() override {
        Engine::Clock::SetCurrent(nullptr);
        Engine::PrefsStore::SetCurrent(nullptr);
        Testing::SceneTest::TearDown();
    }
    // The stored close time is read during creation, so a test must fill the store before calling
    // this. The scene owns the tracker.
    OfflineTimeTracker& Create() { return scene->CreateObject("tracker").AddComponent<OfflineTimeTracker>(); }
    static Engine::PrefsStore& Store() { return Engine::PrefsStore::Current(); }

    Engine::ManualClock* clock = nullptr;
    int saves = 0;
};

// With no key in the store there is nothing to subtract from. That is a normal first run, reported
// as information and not as a warning.
TEST_F(OfflineTimeTrackerTest, FirstStartCountsNoTimeAway) {
    Engine::LogCapture log;
    const OfflineTimeTracker& tracker = Create();
    EXPECT_EQ(log.Entries(), (std::vector<LogEntry>{{LogSeverity::Information, "ApplicationCloseTime hasn't key"}}));
    EXPECT_EQ(tracker.ApplicationOfflineTimeSeconds(), 0);
    EXPECT_EQ(tracker.ApplicationOfflineTimeHours(), 0);
}

TEST_F(OfflineTimeTrackerTest, TimeAwayIsMeasuredFromTheStoredCloseTime) {
    Store().SetString("ApplicationCloseTime", "05/12/2023 12:33:27");
    // Capturing has to begin before the tracker is created, because the line is logged during
    // creation.
    Engine::LogCapture log;
    const OfflineTimeTracker& tracker = Create();
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{{LogSeverity::Information, "close time (sec) = 05/12/2023 12:33:27"}}));
    // 1 h 30 min and the 0.4 s of the current second that the stored form does not keep.
    EXPECT_FLOAT_EQ(tracker.ApplicationOfflineTimeSeconds(), 5400.4f);
    EXPECT_FLOAT_EQ(tracker.ApplicationOfflineTimeHours(), 5400.4f / 3600);
}

// The stored time lies 18 h 56 min 32.6 s ahead of the clock. The negative difference must come
// out as 0, not as negative seconds.
TEST_F(OfflineTimeTrackerTest, CloseTimeInTheFutureCountsAsNoTimeAway) {
    Store().SetString("ApplicationCloseTime", "05/13/2023 09:00:00");  // the clock was set back
    const OfflineTimeTracker& tracker = Create();
    EXPECT_EQ(tracker.ApplicationOfflineTimeSeconds(), 0);
}

class UnreadableCloseTime : public OfflineTimeTrackerTest, public ::testing::WithParamInterface<std::string> {};

// A key that is present but unreadable gives the same zero as a missing key, but at warning level
// and with the offending text quoted. 02/30/2023 has the right shape and still fails, because the
// day does not exist.
TEST_P(UnreadableCloseTime, IsLikeAMissingOneWithAWarning) {
    Store().SetString("ApplicationCloseTime", GetParam());
    Engine::LogCapture log;
    const OfflineTimeTracker& tracker = Create();
    EXPECT_EQ(tracker.ApplicationOfflineTimeSeconds(), 0);
    // Must be an ASSERT: the next check indexes the first entry, which would be out of bounds if
    // nothing had been logged.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0],
              (LogEntry{LogSeverity::Warning, "ApplicationCloseTime \"" + GetParam() +
                                                  "\" is not a date and time of the form MM/dd/yyyy HH:mm:ss; "
                                                  "no time away is counted"}));
    EXPECT_EQ(Store().GetString("ApplicationCloseTime"), GetParam()) << "reading never rewrites the store";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableCloseTime,
                         ::testing::Values("", "yesterday", "12.05.2023 14:03:27", "02/30/2023 10:00:00"));

// The key exists with the wrong type, so this takes the warning path of unreadable text and not
// the quiet path of a missing key.
TEST_F(OfflineTimeTrackerTest, CloseTimeStoredAsANumberIsUnreadable) {
    Store().SetInt("ApplicationCloseTime", 1683900207);
    Engine::LogCapture log;
    EXPECT_EQ(Create().ApplicationOfflineTimeSeconds(), 0);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
}

TEST_F(OfflineTimeTrackerTest, EveryPauseStoresAndFlushesTheCloseTime) {
    Create();
    // Started after creation so that the line about the missing key is not among the entries
    // compared below.
    Engine::LogCapture log;
    scene->NotifyApplicationPause(true);
    EXPECT_EQ(Store().GetString("ApplicationCloseTime"), "05/12/2023 14:03:27");
    EXPECT_EQ(saves, 1);
    // Moves the clock from 14:03:27.4 to 14:05:27.4. No resume comes between the two pauses, so a
    // repeated pause has to store again.
    clock->Advance(minutes(2));
    scene->NotifyApplicationPause(true);
    EXPECT_EQ(Store().GetString("ApplicationCloseTime"), "05/12/2023 14:05:27") << "the later pause wins";
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(log.Entries(), (std::vector<LogEntry>{{LogSeverity::Information, "App Close"},
                                                    {LogSeverity::Information, "App Close"}}));
}

// A resume neither writes the key, nor flushes, nor logs, and three hours passing while the
// tracker lives do not alter the value it holds.
TEST_F(OfflineTimeTrackerTest, ResumeChangesNothing) {
    const OfflineTimeTracker& tracker = Create();
    Engine::LogCapture log;
    clock->Advance(hours(3));
    scene->NotifyApplicationPause(false);
    EXPECT_FALSE(Store().HasKey("ApplicationCloseTime"));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(tracker.ApplicationOfflineTimeSeconds(), 0) << "time away is worked out only at creation";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OfflineTimeTrackerTest, NextStartSeesTheTimeSinceThePause) {
    Create();
    scene->NotifyApplicationPause(true);
    clock->Advance(hours(2));
    // Clock and store are held outside the scene and survive the swap, as saved data would. The
    // pause stored 14:03:27 and the clock now reads 16:03:27.4, which gives 7200.4 s.
    scene = std::make_unique<Engine::Scene>();  // the next run
    EXPECT_FLOAT_EQ(Create().ApplicationOfflineTimeSeconds(), 7200.4f) << "two hours and the dropped fraction";
}

}  // namespace

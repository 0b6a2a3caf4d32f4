/*
 * Exercises the logging and drawing helpers by reading back what they leave in the engine:
 * captured log entries, recorded debug lines and collected gizmos. The enabled log kinds, the
 * clock and the recorded lines are static state that outlives a test, so the fixture clears the
 * lines and installs a fixed clock beforehand and resets the kinds and the clock afterwards. Log
 * tests choose the kinds, open a capture, log and compare. Drawing tests draw first and then read
 * the line list or the drawer component that keeps the spheres.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/log_capture.h"
#include "tests/common/scene_fixture.h"
#include "utilities/kit/debug_drawer.h"
#include "utilities/kit/debug_utils.h"
#include "utilities/kit/engine/debug_draw.h"

using namespace std::chrono;
using Engine::LogEntry;
using Engine::LogSeverity;
using Engine::Vec3;
using Utilities::DebugUtils;
using Utilities::LogType;

namespace {

constexpr Engine::Rgba kGreen{0, 1, 0, 1};

class DebugUtilsTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Testing::SceneTest::SetUp();
        // Tests compare the whole list of lines, so leftovers from an earlier test would make them
        // fail.
        Engine::DebugDraw::ClearLines();
        // 14:03:27.045 UTC, shown two hours ahead.
        const auto utc = sys_days{year(2023) / 5 / 12} + hours(14) + minutes(3) + seconds(27) + milliseconds(45);
        // With the time fixed, a dated message ends in the known stamp 16:03:27:45 unless a test
        // installs another clock.
        Engine::Clock::SetCurrent(std::make_unique<Engine::ManualClock>(utc, hours(2)));
    }
    void TearDown() override {
        // SilentUntilKindsAreTurnedOn expects to find None, whichever test ran before it, so the
        // kinds must go back here.
        DebugUtils::SetLogingType(LogType::None);
        Engine::Clock::SetCurrent(nullptr);
        Testing::SceneTest::TearDown();
    }

    // The order info, warning, error matters: EachKindHasItsFlag lists its expected entries in the
    // same order.
    static void LogEveryKind() {
        DebugUtils::Log("info");
        DebugUtils::LogWarning("warning");
        DebugUtils::LogError("error");
    }
};

TEST_F(DebugUtilsTest, SilentUntilKindsAreTurnedOn) {
    EXPECT_EQ(DebugUtils::LogingType(), LogType::None);
    Engine::LogCapture log;
    LogEveryKind();
    // Asking for a date does not get a message past the disabled kinds.
    DebugUtils::Log("dated", true);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DebugUtilsTest, EachKindHasItsFlag) {
    struct Case {
        LogType kinds;
        std::vector<LogEntry> written;
    };
    const LogEntry info{LogSeverity::Information, "info"};
    const LogEntry warning{LogSeverity::Warning, "warning"};
    const LogEntry error{LogSeverity::Error, "error"};
    // Kinds are flags that combine with |. Warnings | Error lets two of the three messages
    // through, and the order of the calls is kept.
    const Case cases[] = {
        {LogType::Log, {info}},
        {LogType::Warnings, {warning}},
        {LogType::Error, {error}},
        {LogType::Warnings | LogType::Error, {warning, error}},
        {LogType::All, {info, warning, error}},
    };
    for (const Case& c : cases) {
        DebugUtils::SetLogingType(c.kinds);
        // A new capture per case keeps the entries of the previous case out of the comparison.
        Engine::LogCapture log;
        LogEveryKind();
        EXPECT_EQ(log.Entries(), c.written) << static_cast<int>(c.kinds);
    }
}

TEST_F(DebugUtilsTest, MessagesOfAnyTypeAreWrittenInTheirTextForm) {
    DebugUtils::SetLogingType(LogType::All);
    Engine::LogCapture log;
    DebugUtils::Log(42);
    DebugUtils::Log(2.5f);
    DebugUtils::LogWarning(std::string("owned"));
    // A bool is written as a capitalised word, so false becomes "False" and not "0" or "false".
    DebugUtils::LogError(false);
    EXPECT_EQ(log.Entries(), (std::vector<LogEntry>{{LogSeverity::Information, "42"},
                                                    {LogSeverity::Information, "2.5"},
                                                    {LogSeverity::Warning, "owned"},
                                                    {LogSeverity::Error, "False"}}));
}

TEST_F(DebugUtilsTest, DatedLinesArePaddedToAHundredCharacters) {
    DebugUtils::SetLogingType(LogType::Log);
    Engine::LogCapture log;
    DebugUtils::Log("0123456789", true);  // 10 characters, stamp "16:03:27:45" of 11
    DebugUtils::Log("no date", false);
    // 95 characters and a stamp of 11 make 106, which is already past the hundred, so the stamp
    // follows directly and nothing is cut off.
    DebugUtils::Log(std::string(95, 'x'), true);
    DebugUtils::Log("grün", true);  // four characters, five bytes
    ASSERT_EQ(log.Entries().size(), 4u);
    // 10 characters, 79 dashes and 11 for the stamp make exactly 100.
    EXPECT_EQ(log.Entries()[0].message, "0123456789" + std::string(79, '-') + "16:03:27:45");
    EXPECT_EQ(log.Entries()[1].message, "no date");
    EXPECT_EQ(log.Entries()[2].message, std::string(95, 'x') + "16:03:27:45") << "longer lines get no dashes";
    // The padding counts characters and not bytes: 4 + 85 + 11 = 100. Counting the five bytes
    // would leave one dash too few.
    EXPECT_EQ(log.Entries()[3].message, "grün" + std::string(85, '-') + "16:03:27:45");
}

TEST_F(DebugUtilsTest, StampShowsMillisecondsWithoutLeadingZeros) {
    DebugUtils::SetLogingType(LogType::Log);
    struct Case {
        milliseconds shift;
        const char* stamp;
    };
    // The shifts are added to a time that already has 45 milliseconds: -45 gives 0 and 954 gives
    // 999. The last case also moves 16:03 on by eight hours to the next day, where the hour is
    // written as 00 with its leading zero, unlike the milliseconds.
    const Case cases[] = {{milliseconds(-45), "16:03:27:0"},
                          {milliseconds(954), "16:03:27:999"},
                          {hours(8) - milliseconds(45), "00:03:27:0"}};
    for (const Case& c : cases) {
        const auto utc = sys_days{year(2023) / 5 / 12} + hours(14) + minutes(3) + seconds(27) + milliseconds(45);
        // This takes the place of the fixture's clock for one case; TearDown removes the last one.
        Engine::Clock::SetCurrent(std::make_unique<Engine::ManualClock>(utc + c.shift, hours(2)));
        Engine::LogCapture log;
        DebugUtils::Log("m", true);
        const std::string stamp = c.stamp;
        ASSERT_EQ(log.Entries().size(), 1u);
        // The message takes one character, so dashes and stamp share the other 99. For
        // "16:03:27:0", which has 10 characters, that means 89 dashes.
        EXPECT_EQ(log.Entries()[0].message, "m" + std::string(99 - stamp.size(), '-') + stamp);
    }
}

// Holds just the two ends of a recorded line, so comparing segments ignores colour and end time.
struct Segment {
    Vec3 from;
    Vec3 to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Copies the ends in the order of the recorded list, which lets tests check the order of the
// segments as well as their positions.
std::vector<Segment> RecordedSegments() {
    std::vector<Segment> out;
    for (const Engine::DebugLine& line : Engine::DebugDraw::Lines()) out.push_back({line.from, line.to});
    return out;
}

TEST_F(DebugUtilsTest, ShapesAreClosedAndLinesOpen) {
    const Vec3 a(0, 0, 0), b(1, 0, 0), c(1, 0, 1);
    struct Case {
        std::vector<Vec3> points;
        bool closed;
        std::vector<Segment> drawn;
    };
    // A closed shape has as many segments as points and begins with the one from the last point
    // back to the first: a, b, c gives ca, ab, bc. An open line has one segment fewer. A single
    // point therefore gives a segment of no length when closed and nothing when open, and an empty
    // list draws nothing either way.
    const Case cases[] = {
        {{}, true, {}},
        {{}, false, {}},
        {{a}, true, {{a, a}}},
        {{a}, false, {}},
        {{a, b, c}, true, {{c, a}, {a, b}, {b, c}}},
        {{a, b, c}, false, {{a, b}, {b, c}}},
    };
    for (const Case& k : cases) {
        // The cases share one static list, so the lines of the previous case have to go first.
        Engine::DebugDraw::ClearLines();
        if (k.closed) {
            DebugUtils::DrawShape(k.points, kGreen, 1);
        } else {
            DebugUtils::DrawLine(k.points, kGreen, 1);
        }
        EXPECT_EQ(RecordedSegments(), k.drawn) << k.points.size() << (k.closed ? " closed" : " open");
    }
}

TEST_F(DebugUtilsTest, LinesShowThroughTheSceneForTheirDuration) {
    Frame();  // game time 0.125
    DebugUtils::DrawLine(std::vector<Vec3>{Vec3(0), Vec3(1)}, kGreen, 2);
    ASSERT_EQ(Engine::DebugDraw::Lines().size(), 1u);
    const Engine::DebugLine& line = Engine::DebugDraw::Lines()[0];
    EXPECT_FALSE(line.depthTest);
    EXPECT_EQ(line.color, kGreen);
    // The end time is the game time at the call plus the duration: 0.125 + 2 = 2.125.
    EXPECT_DOUBLE_EQ(line.endTime, 2.125);
    // A line is still kept when the time equals its end time; it goes once the time is later, as
    // the pass at 2.25 shows.
    Engine::DebugDraw::RemoveExpired(2.125);
    EXPECT_EQ(Engine::DebugDraw::Lines().size(), 1u);
    Engine::DebugDraw::RemoveExpired(2.25);
    EXPECT_TRUE(Engine::DebugDraw::Lines().empty());
}

TEST_F(DebugUtilsTest, CircleIsTwentySixPointsInTheHorizontalPlane) {
    const Vec3 centre(5, 1, -2);
    DebugUtils::DrawCircle(centre, 2, kGreen, 1);
    const std::vector<Segment> drawn = RecordedSegments();
    // Steps of 14.4 degrees make a full turn after 25, so the twenty-sixth point falls back on the
    // first except for rounding. Closing the shape over 26 points gives 26 segments, the first of
    // them almost without length.
    ASSERT_EQ(drawn.size(), 26u);
    // The first segment closes the shape: from the last point (just short of a full turn) to
    // the first, straight ahead of the centre.
    EXPECT_NEAR(drawn[0].to.x, 5, 1e-5);
    // The centre's z of -2 plus the radius of 2 puts the first point at z 0.
    EXPECT_NEAR(drawn[0].to.z, 0, 1e-5);
    EXPECT_LT(drawn[0].from.x, 5) << "the last point lies a hair before the first, turning from +Z to +X";
    EXPECT_NEAR(drawn[0].from.z, 0, 1e-4);
    // In a closed shape each point is the end of one segment, so checking the "to" ends covers the
    // whole ring.
    for (const Segment& s : drawn) {
        EXPECT_FLOAT_EQ(s.to.y, 1);
        EXPECT_NEAR(glm::distance(s.to, centre), 2, 1e-5);
    }
    // The second point is one step of 14.4 degrees from straight ahead towards +X.
    EXPECT_NEAR(drawn[1].to.x, 5 + 2 * std::sin(glm::radians(14.4f)), 1e-5);
    EXPECT_NEAR(drawn[1].to.z, -2 + 2 * std::cos(glm::radians(14.4f)), 1e-5);
}

TEST_F(DebugUtilsTest, SpheresGoToOneHiddenDrawerThatDrawsThemRed) {
    DebugUtils::DrawSphere(Vec3(1, 2, 3), 0.5f);
    DebugUtils::DrawSphere(Vec3(4, 5, 6), 1);
    Utilities::DebugDrawer* drawer = DebugUtils::DebugDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->Name(), "Debug Drawer");
    EXPECT_EQ(drawer->HideFlags(), Engine::HideFlags::HideInHierarchy) << "the component is hidden";
    EXPECT_EQ(drawer->GetSceneObject().HideFlags(), Engine::HideFlags::None) << "its object is not";
    // Both calls must have found the same drawer; if the second had made its own, the count would
    // be 2.
    EXPECT_EQ(scene->FindObjectsOfType<Utilities::DebugDrawer>().size(), 1u);
    ASSERT_EQ(drawer->Spheres().size(), 2u);
    EXPECT_EQ(drawer->Spheres()[1].Pos, Vec3(4, 5, 6));

    // The gizmos come from the spheres the drawer has stored, in the order they were drawn.
    // DrawSphere takes no colour, so the red is the drawer's own.
    const std::vector<Engine::DebugSphere> gizmos = Engine::DebugDraw::CollectGizmos(*scene);
    ASSERT_EQ(gizmos.size(), 2u);
    EXPECT_EQ(gizmos[0].center, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(gizmos[0].radius, 0.5f);
    EXPECT_EQ(gizmos[0].color, (Engine::Rgba{1, 0, 0, 1}));
    EXPECT_EQ(Engine::DebugDraw::CollectGizmos(*scene).size(), 2u) << "spheres are never removed";
}

TEST_F(DebugUtilsTest, ADestroyedDrawerIsReplaced) {
    Utilities::DebugDrawer* first = DebugUtils::DebugDrawer();
    scene->Destroy(first->GetSceneObject());
    // The frame makes sure the destruction has been carried out before the next sphere asks for a
    // drawer.
    Frame();
    DebugUtils::DrawSphere(Vec3(0), 1);
    Utilities::DebugDrawer* second = DebugUtils::DebugDrawer();
    ASSERT_NE(second, nullptr);
    // The sphere went to the replacement, which starts with an empty list of its own.
    EXPECT_EQ(second->Spheres().size(), 1u);
    EXPECT_EQ(scene->FindObjectsOfType<Utilities::DebugDrawer>().size(), 1u);
}

}  // namespace

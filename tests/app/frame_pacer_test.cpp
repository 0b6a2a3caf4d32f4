// Frame pacing: the game's 60 frames a second on displays of any rate, with true frame deltas,
// and drawing only when asked.

#include <gtest/gtest.h>

#include <cmath>

#include "app/frame_pacer.h"
#include "engine/picture_activity.h"

namespace App {
namespace {

struct Display {
    double hertz;
    double expectedSteps;  // in one second at a 60 fps target
};

// Refreshes of a display at `hertz` for one second, each with a little jitter; returns the steps
// taken and checks that their deltas add up to the time that passed.
int StepsInOneSecond(double hertz, int target, double* longest = nullptr) {
    FramePacer pacer;
    const double period = 1.0 / hertz;
    int steps = 0;
    double stepped = 0, lastStep = 0;
    for (int i = 0; i <= static_cast<int>(std::lround(hertz)); ++i) {
        const double jitter = (i % 3 - 1) * 0.0005;
        const double now = 10.0 + i * period + (i > 0 ? jitter : 0);
        if (const std::optional<float> delta = pacer.Step(now, target)) {
            if (i > 0) ++steps;
            stepped += *delta;
            if (longest) *longest = std::max(*longest, static_cast<double>(*delta));
            lastStep = now;
        }
    }
    EXPECT_NEAR(stepped, lastStep - 10.0, 1e-4) << "the deltas are the true time between steps at " << hertz << " Hz";
    return steps;
}

TEST(FramePacerTest, StepsSixtyTimesASecondOnDisplaysOfAnyRate) {
    for (const Display display : {Display{60, 60}, Display{75, 60}, Display{90, 60}, Display{120, 60}, Display{144, 60},
                                  Display{240, 60}, Display{30, 30}}) {
        double longest = 0;
        const int steps = StepsInOneSecond(display.hertz, 60, &longest);
        EXPECT_NEAR(steps, display.expectedSteps, 1) << display.hertz << " Hz";
        EXPECT_LT(longest, 2.5 / 60) << "no step waits more than two frames at " << display.hertz << " Hz";
    }
    EXPECT_EQ(StepsInOneSecond(120, 0), 120) << "without a target every refresh steps";
}

TEST(FramePacerTest, AStallStepsOnceByTheLongestDeltaAndAPauseRestartsTheClock) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.Step(1.0, 60));
    EXPECT_FLOAT_EQ(*pacer.Step(6.0, 60), static_cast<float>(FramePacer::kLongestDelta));
    EXPECT_TRUE(pacer.Step(6.0 + 1.0 / 60, 60)) << "after a stall the count starts again";

    pacer.Restart(20.0);
    EXPECT_FLOAT_EQ(*pacer.Step(20.0, 60), 0.0f) << "the time of a pause is not a step";
}

TEST(FramePacerTest, DrawsWhatChangedAndWhatTheFrontendAsksFor) {
    FramePacer pacer;
    Engine::PictureActivity::Take();
    EXPECT_TRUE(pacer.ShouldDraw()) << "the first frame is drawn";
    EXPECT_FALSE(pacer.ShouldDraw());
    Engine::PictureActivity::Note();
    EXPECT_TRUE(pacer.ShouldDraw());
    EXPECT_FALSE(pacer.ShouldDraw()) << "a report is taken once";
    pacer.Redraw();
    EXPECT_TRUE(pacer.ShouldDraw());
    EXPECT_EQ(pacer.FramesDrawn(), 3);
}

}  // namespace
}  // namespace App

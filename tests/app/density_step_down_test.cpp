// When the picture steps down in density: only after a window of drawn frames whose median is too
// slow, never for a few slow frames among quick ones, and never for the pauses of a still picture.

#include <gtest/gtest.h>

#include "app/density_step_down.h"

namespace {

// Feeds `frames` drawn frames `interval` seconds apart from `start`; how many step-downs they asked.
int StepsFor(App::DensityStepDown& governor, double& now, int frames, double interval) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        now += interval;
        steps += governor.Drawn(now) ? 1 : 0;
    }
    return steps;
}

TEST(DensityStepDown, StepsDownOnlyForAWindowOfSlowFramesAndNeverForPauses) {
    const int window = static_cast<int>(App::DensityStepDown::kWindow);
    struct Case {
        const char* name;
        double interval;
        int frames;
        int steps;
    } cases[] = {
        {"60 fps holds", 1.0 / 60, 10 * window, 0},
        {"55 fps holds", 1.0 / 55, 10 * window, 0},
        {"40 fps steps down once a window", 1.0 / 40, 3 * window, 3},
        {"a still picture drawn now and then", 1.0, 10 * window, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::DensityStepDown governor;
        double now = 0;
        EXPECT_EQ(StepsFor(governor, now, c.frames + 1, c.interval), c.steps);
    }

    // A few slow frames (a level being built) among quick ones do not count.
    App::DensityStepDown governor;
    double now = 0;
    int steps = 0;
    for (int i = 0; i < 20; ++i) {
        steps += StepsFor(governor, now, 80, 1.0 / 60);
        steps += StepsFor(governor, now, 10, 1.0 / 20);
    }
    EXPECT_EQ(steps, 0);
}

}  // namespace

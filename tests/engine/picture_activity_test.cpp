// What reports a change of the picture, one source at a time: a whole game hides a silent
// source behind a noisy one (a moving block's trail reports every frame its tweens do).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/picture_activity.h"
#include "engine/position_tween.h"
#include "engine/routine.h"
#include "engine/routine_scheduler.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "tests/common/scene_fixture.h"

namespace Testing {
namespace {

using Engine::PictureActivity::Take;

class PictureActivitySourceTest : public SceneTest {
protected:
    // Frames in a row, and whether each reported a change.
    std::vector<bool> Reports(int frames) {
        std::vector<bool> out;
        for (int i = 0; i < frames; ++i) {
            Frame();
            out.push_back(Take());
        }
        return out;
    }
};

Engine::Routine WaitThenStep(float seconds) {
    co_yield Engine::WaitInstruction::Seconds(seconds);
    co_yield Engine::WaitInstruction::NextFrame();
}

TEST_F(PictureActivitySourceTest, ATweenReportsEveryFrameItMovesAndNothingOnceItEnded) {
    Engine::Transform& piece = scene->CreateObject("piece").GetTransform();
    Frames(2);
    Take();
    Engine::PositionTween tween;
    tween.transform = &piece;
    tween.target = Engine::Vec3(4, 0, 0);
    tween.time = 3 * kDelta;
    scene->Routines().StartTween(std::move(tween), &Host());
    EXPECT_TRUE(Take()) << "the start's first motion";
    // Two more steps of motion, the end's snap, then stillness.
    EXPECT_EQ(Reports(6), (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(PictureActivitySourceTest, ARoutineWaitingSecondsIsStillUntilItResumes) {
    Host().StartRoutine(WaitThenStep(10 * kDelta));
    Frames(2);
    Take();
    const std::vector<bool> reports = Reports(12);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), true), 2) << "its two later steps, nothing while it waits";
    EXPECT_FALSE(reports.front());
}

// The screen's size and safe insets report only a real change: the frontends set both every frame.
TEST(PictureActivityScreenTest, ASizeOrInsetsReportOnlyWhenTheyChange) {
    Engine::Screen::Reset();
    Engine::Screen::SetSize(400, 800);
    Engine::Screen::SetSafeInsets({0, 20, 0, 0});
    Take();
    struct Case {
        const char* what;
        int32_t width, height;
        Engine::Insets insets;
        bool reports;
    };
    for (const Case& c :
         {Case{"the same screen", 400, 800, {0, 20, 0, 0}, false}, Case{"a new size", 800, 400, {0, 20, 0, 0}, true},
          Case{"new insets at the same size", 800, 400, {0, 20, 0, 60}, true},
          Case{"a negative inset, kept as none", 800, 400, {-5, 20, 0, 60}, false}}) {
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetSafeInsets(c.insets);
        EXPECT_EQ(Take(), c.reports) << c.what;
    }
    Engine::Screen::Reset();
}

}  // namespace
}  // namespace Testing

/*
 * Checks the helpers that look up a clip's length by name and that fire a trigger and return an
 * operation to wait on. Two animators serve the tests, one with a controller and one without, so
 * each failure can be provoked. Bad names and numbers give a warning and a usable result, never an
 * exception, and a log capture compares the warnings word for word.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log_capture.h"
#include "tests/common/scene_fixture.h"
#include "utilities/kit/animator_utils.h"
#include "utilities/kit/engine/animator.h"

using Engine::LogEntry;
using Engine::LogSeverity;
using Utilities::AnimatorUtils;

namespace {

// Idle loops; "Jump" (trigger 0) plays a 0.5 s clip, then goes back to idle.
Engine::AnimatorController JumpController() {
    Engine::AnimatorController c;
    // Two clips share the name Jump, 0.5 s and 9 s long, so a lookup that took the last match
    // would return 9.
    c.clips = {{"Idle", 2}, {"Jump", 0.5f}, {"Jump", 9}};
    c.states = {{"Idle", 0, true, -1}, {"Jump", 1, false, 0}};
    c.triggers = {"Jump"};
    c.transitions = {{-1, 0, 1}};
    return c;
}

class AnimatorUtilsTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below use its scene.
        Testing::SceneTest::SetUp();
        animator = &scene->CreateObject("hero").AddComponent<Engine::Animator>();
        animator->SetController(JumpController());
        bare = &scene->CreateObject("statue").AddComponent<Engine::Animator>();
        // The animator has to be started before a trigger is set, or the frame counts in the tests
        // would shift.
        Frame();  // Start runs
    }
    // Frames until the operation stops waiting (at most 100).
    int FramesWaited(const Utilities::AnimationOperation& operation) {
        int frames = 0;
        // The limit keeps an operation that never ends from hanging the run; the count of 100 then
        // fails the comparison instead.
        while (operation.StillWaiting() && frames < 100) {
            Frame(0.1f);
            ++frames;
        }
        return frames;
    }
    Engine::Animator* animator = nullptr;
    Engine::Animator* bare = nullptr;
};

TEST_F(AnimatorUtilsTest, LengthOfTheFirstClipWithTheName) {
    Engine::LogCapture log;
    EXPECT_FLOAT_EQ(AnimatorUtils::GetAnimationLength(*animator, "Jump"), 0.5f);
    EXPECT_FLOAT_EQ(AnimatorUtils::GetAnimationLength(*animator, "Idle"), 2);
    // An empty name gives 0 without a warning, unlike an unknown name; the empty log at the end
    // confirms it.
    EXPECT_EQ(AnimatorUtils::GetAnimationLength(*animator, ""), 0);
    EXPECT_EQ(AnimatorUtils::GetAnimationLength(*bare, ""), 0) << "an empty name never asks the animator";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimatorUtilsTest, MissingClipOrControllerIsZeroWithAWarning) {
    Engine::LogCapture log;
    EXPECT_EQ(AnimatorUtils::GetAnimationLength(*animator, "Fly"), 0);
    EXPECT_EQ(AnimatorUtils::GetAnimationLength(*bare, "Jump"), 0);
    // The two failures have different texts: the controller is checked before the clip, so an
    // animator without one says so and does not merely report a missing clip.
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{
                  {LogSeverity::Warning, "Animator on \"hero\" has no clip \"Fly\""},
                  {LogSeverity::Warning, "Animator on \"statue\" has no controller, so no clip \"Jump\""}}));
}

TEST_F(AnimatorUtilsTest, TriggerWaitLastsForTheTriggeredState) {
    // At 0.1 s a frame: one frame for the animator to enter "Jump", then 0.5 - 0.1 s.
    const auto byName = AnimatorUtils::AnimateTrigger(*animator, "Jump");
    EXPECT_TRUE(byName->StillWaiting());
    // One frame to enter the state and four for the remaining 0.4 s make five.
    EXPECT_EQ(FramesWaited(*byName), 5);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");

    // One second is more than Jump needs, so the second trigger starts from Idle as the first did.
    // The assertion after it stops the test if that is not so.
    Frames(10, 0.1f);  // back to idle
    ASSERT_EQ(animator->CurrentStateName(), "Idle");
    const auto byNumber = AnimatorUtils::AnimateTrigger(*animator, 0);
    EXPECT_EQ(FramesWaited(*byNumber), 5);
}

TEST_F(AnimatorUtilsTest, UnknownTriggerWarnsAndWaitsForTheStateItStaysIn) {
    Engine::LogCapture log;
    const auto unknown = AnimatorUtils::AnimateTrigger(*animator, "Fly");
    // A refused trigger still returns an operation, which waits for the current state's full
    // length: 2 s at 0.1 s a frame is 20 frames, though Idle had already been playing.
    EXPECT_EQ(FramesWaited(*unknown), 20) << "idle lasts 2 s";
    // The controller has one trigger, so 0 is the only valid number. This operation is not waited
    // on; the call is here for its warning.
    const auto outOfRange = AnimatorUtils::AnimateTrigger(*animator, 3);
    const auto noController = AnimatorUtils::AnimateTrigger(*bare, "Jump");
    EXPECT_EQ(FramesWaited(*noController), 1) << "no state: one frame and done";
    EXPECT_EQ(log.Entries(),
              (std::vector<LogEntry>{{LogSeverity::Warning, "Animator on \"hero\" has no trigger \"Fly\""},
                                     {LogSeverity::Warning, "Animator on \"hero\" has no trigger number 3"},
                                     {LogSeverity::Warning, "Animator on \"statue\" has no trigger \"Jump\""}}));
}

}  // namespace

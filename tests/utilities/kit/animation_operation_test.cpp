/*
 * Checks an awaitable that holds a coroutine until a just-triggered animation state has run its
 * length. The trigger is set first, then the operation is built; the operation lets one frame pass
 * so that the animator can change state, reads the length of the new state and waits for what is
 * left of it. Fixture frames of 0.125 s make the moments exact.
 */
#include "utilities/kit/animation_operation.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/common/toolkit_test.h"
#include "utilities/coroutine_utils.h"
#include "utilities/kit/engine/animator.h"

using Utilities::CoroutineUtils;

namespace {

using AnimationOperationTest = Testing::ToolkitTest;

TEST_F(AnimationOperationTest, AnimationOperationWaitsAFrameThenTheRestOfTheStateLength) {
    Engine::AnimatorController controller;
    controller.clips = {{"idle", 2.0f}, {"show", 0.5f}};
    // A state names its clip by index and ends with the state that follows it: Show plays clip 1,
    // does not loop and goes back to state 0.
    controller.states = {{"Idle", 0, true, -1}, {"Show", 1, false, 0}};
    controller.triggers = {"Show"};
    controller.transitions = {{-1, 0, 1}};
    auto& animator = Host<Engine::Animator>("animated");
    animator.SetController(controller);
    Frame();

    animator.SetTrigger("Show");
    // Shared between the coroutine, which waits on it, and the test, which asks it directly
    // whether the wait is over.
    auto operation = std::make_shared<Utilities::AnimationOperation>(animator);
    int resumed = 0;
    CoroutineUtils::Start(CoroutineUtils::ExecuteAfter([&] { ++resumed; }, operation));
    EXPECT_TRUE(operation->StillWaiting());
    Frame();  // the animator enters Show (0.5 s); the rest of the wait is 0.5 - 0.125
    EXPECT_EQ(animator.CurrentStateName(), "Show");
    // One frame has passed since construction and two more make 0.375 s, still short of 0.5. The
    // next frame reaches it.
    Frames(2);
    EXPECT_TRUE(operation->StillWaiting());
    Frame();
    EXPECT_FALSE(operation->StillWaiting()) << "0.5 s after construction";
    EXPECT_EQ(resumed, 0) << "the waiter was polled earlier in this frame, before the wait ended";
    Frame();
    EXPECT_EQ(resumed, 1);

    // A state no longer than a frame ends the wait in the step that reads its length.
    controller.clips[1].length = 0.125f;
    // The length now equals one frame, so the remainder is 0.125 - 0.125 = 0.
    animator.SetController(controller);
    animator.SetTrigger("Show");
    auto brief = std::make_shared<Utilities::AnimationOperation>(animator);
    Frame();
    EXPECT_FALSE(brief->StillWaiting());
}

}  // namespace

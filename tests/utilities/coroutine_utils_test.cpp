/*
 * Checks the coroutine helpers, which run delays, value ramps, loops and waits as routines on one
 * global handler, and the Reference value that paces or receives some of them. A test starts a
 * routine, advances the scene by frames of 0.125 s and compares counters or recorded values that
 * its callbacks change. Starting runs a routine up to its first wait, so short work can be over
 * before Start returns, and the handle is then empty. Many checks are about exactly which frame an
 * action falls in, so adding or removing a Frame() changes what they prove.
 */
#include "utilities/coroutine_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "tests/common/toolkit_test.h"
#include "utilities/coroutine_handler.h"
#include "utilities/reference.h"

using Engine::RoutineHandle;
using Engine::WaitInstruction;
using Utilities::CoroutineUtils;
using Utilities::Reference;

namespace {

class CoroutineUtilsTest : public Testing::ToolkitTest {};

// A condition that waits while its flag is set.
struct Flag final : Engine::WaitCondition {
    bool waiting = true;
    bool StillWaiting() const override { return waiting; }
};

// Ownership is shared, so a running routine and the test see each other's writes to the same
// value.
std::shared_ptr<Reference<float>> MakeFloatReference(float value) { return std::make_shared<Reference<float>>(value); }

}  // namespace

TEST_F(CoroutineUtilsTest, GlobalHostIsCreatedHiddenAndPersistentOnceAndThenRemembered) {
    Utilities::CoroutineHandler& first = CoroutineUtils::CoroutineHandler();
    EXPECT_EQ(&first, &CoroutineUtils::CoroutineHandler());
    const Engine::SceneObject& object = first.GetSceneObject();
    EXPECT_EQ(object.Name(), "Coroutine Handler");
    EXPECT_EQ(object.HideFlags(), 1u);
    EXPECT_TRUE(object.KeepAcrossSceneLoads());
    EXPECT_EQ(scene->FindObjectsOfType<Utilities::CoroutineHandler>().size(), 1u);
}

TEST_F(CoroutineUtilsTest, AHandlerPlacedInTheSceneIsAdoptedAndADestroyedOneIsReplaced) {
    // The handler must exist before the first call to the accessor, so that the lookup has
    // something to adopt. The name given here is overwritten when the component is added.
    auto& placed = scene->CreateObject("designer's host").AddComponent<Utilities::CoroutineHandler>();
    EXPECT_EQ(placed.GetSceneObject().Name(), "Coroutine Handler") << "it names its object when it is created";
    EXPECT_EQ(&CoroutineUtils::CoroutineHandler(), &placed);
    EXPECT_EQ(scene->FindObjectsOfType<Utilities::CoroutineHandler>().size(), 1u);

    // The id is read now because the reference to the handler dangles after the frame that carries
    // out the destruction.
    const Engine::InstanceId placedId = placed.GetInstanceID();
    scene->Destroy(placed.GetSceneObject());
    Frame();
    // Compare identities, not addresses: the new handler may reuse the freed memory.
    Utilities::CoroutineHandler& replacement = CoroutineUtils::CoroutineHandler();
    EXPECT_NE(replacement.GetInstanceID(), placedId);
    EXPECT_EQ(scene->FindObjectsOfType<Utilities::CoroutineHandler>().size(), 1u);
}

// Stop accepts an empty handle, while StopCoroutine treats one as a caller's error and throws. The
// IfRunning forms suit callers that don't know whether the routine has already ended.
TEST_F(CoroutineUtilsTest, StopFormsOnEmptyAndEndedHandles) {
    int ran = 0;
    const RoutineHandle ended = CoroutineUtils::Start(CoroutineUtils::Delay(0, [&] { ++ran; }));
    EXPECT_EQ(ran, 1) << "a delay of 0 runs its action inside the start call";
    EXPECT_TRUE(ended.Empty());
    EXPECT_NO_THROW(CoroutineUtils::Stop(ended));
    EXPECT_THROW(CoroutineUtils::StopCoroutine(ended), std::invalid_argument);

    Engine::Component& host = CoroutineUtils::CoroutineHandler();
    RoutineHandle running = CoroutineUtils::Start(CoroutineUtils::Delay(1.0f, [&] { ++ran; }));
    CoroutineUtils::StopCoroutineIfRunning(host, &running);
    EXPECT_TRUE(running.Empty()) << "the pointer form empties the caller's handle";
    EXPECT_NO_THROW(CoroutineUtils::StopCoroutineIfRunning(host, running));
    // A delay of 1 s needs eight frames, so ten would reveal an action that survived the stop.
    Frames(10);
    EXPECT_EQ(ran, 1) << "a stop never runs a completion action";
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(CoroutineUtilsTest, DelayRunsItsActionInTheFirstFrameAtOrPastItsTime) {
    int ran = 0;
    // The start call does not count towards this delay: 0.5 s takes four full frames, and the
    // action runs in the fourth.
    CoroutineUtils::Start(CoroutineUtils::Delay(0.5f, [&] { ++ran; }));
    Frames(3);
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);

    const RoutineHandle plain = CoroutineUtils::Start(CoroutineUtils::Delay(0.25f));
    Frame();
    EXPECT_TRUE(plain.IsRunning());
    Frame();
    EXPECT_FALSE(plain.IsRunning());
}

TEST_F(CoroutineUtilsTest, DelayWithAMultiplierHoldsAtZeroAndRunsOneFrameAfterReachingItsTime) {
    // The multiplier scales the time added per frame. At 0 the elapsed time stands still, so five
    // frames pass without an end although 0.25 s would normally take two.
    auto pace = MakeFloatReference(0);
    int ran = 0;
    CoroutineUtils::Start(CoroutineUtils::Delay(
        0.25f, pace, [&] { ++ran; }, nullptr));
    Frames(5);
    EXPECT_EQ(ran, 0) << "a multiplier of 0 holds the delay";

    pace->SetValue(1);
    Frame();  // elapsed 0.125
    Frame();  // elapsed 0.25: reached, still waits a frame
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);

    // A stop action ends the delay early and still runs the action; it sees the elapsed time.
    std::vector<float> seen;
    // With a multiplier of 2 each step adds 0.25 s. The first step falls inside the start call, so
    // the stop action sees 0.25 there and 0.5 one frame later, where it ends a delay of 10 s.
    pace->SetValue(2);
    CoroutineUtils::Start(CoroutineUtils::Delay(
        10.0f, pace, [&] { ++ran; },
        [&](float t) {
            seen.push_back(t);
            return t >= 0.5f;
        }));
    EXPECT_EQ(seen, (std::vector<float>{0.25f}));
    Frame();
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(ran, 2);

    // A duration of 0 finishes inside the start call in this form too, which is why the handle
    // comes back empty.
    EXPECT_TRUE(CoroutineUtils::Start(CoroutineUtils::Delay(
                                          0, pace, [&] { ++ran; }, nullptr))
                    .Empty());
    EXPECT_EQ(ran, 3);

    // Without a multiplier the delay runs at the plain pace.
    CoroutineUtils::Start(CoroutineUtils::Delay(
        0.25f, nullptr, [&] { ++ran; }, nullptr));
    Frame();
    EXPECT_EQ(ran, 3);
    Frame();
    EXPECT_EQ(ran, 4);
}

TEST_F(CoroutineUtilsTest, DelayOnAWaitInstructionRunsAfterIt) {
    int ran = 0;
    // The inner routine has to be started first, because the instruction waits for the end of a
    // routine that is given by its handle.
    const RoutineHandle inner = CoroutineUtils::Start(CoroutineUtils::Delay(0.25f));
    CoroutineUtils::Start(CoroutineUtils::Delay(WaitInstruction::RoutineEnd(inner), [&] { ++ran; }));
    Frame();
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1) << "resumes in the frame in which the awaited routine ends";
}

TEST_F(CoroutineUtilsTest, LerpFloatOnAReferenceWritesQuarterStepsThenEndsWithoutWriting) {
    auto value = MakeFloatReference(0);
    int writes = 0;
    // Every write raises the event, even one that changes nothing, so the counter would also catch
    // a surplus write of the end value.
    value->ValueChanged().Subscribe([&] { ++writes; });
    const RoutineHandle h = CoroutineUtils::Start(CoroutineUtils::LerpFloat(value, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(value->Value(), 0.25f) << "the first write happens inside the start call";
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        Frame();
        seen.push_back(value->Value());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(h.IsRunning());
    // The value reached 1 in the frame before. This frame only ends the routine, which leaves one
    // write from the start call and three from the frames.
    Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(writes, 4) << "the last frame ends the ramp without writing";
}

TEST_F(CoroutineUtilsTest, LerpFloatOnAReferenceStartsFromTheValueAtItsFirstStepAndClampsItsCurve) {
    auto value = MakeFloatReference(0);
    // Creating the routine runs none of its body, so the start value is read later, in the first
    // step, and is 1 rather than 0. The curve rises from 0 to 3, which takes it past the end of
    // the ramp after a third of the time.
    Engine::Routine ramp = CoroutineUtils::LerpFloat(value, 2.0f, 0.5f, Engine::Curve::Linear(0, 0, 1, 3));
    value->SetValue(1);  // after creation, before the start
    CoroutineUtils::Start(std::move(ramp));
    EXPECT_FLOAT_EQ(value->Value(), 1.75f) << "curve(0.25) = 0.75 of the way from 1 to 2";
    Frame();
    EXPECT_FLOAT_EQ(value->Value(), 2.0f) << "curve(0.5) = 1.5 is clamped to 1";
    // Progress 0.75 gives 2.25 on the curve, which is clamped as well, so the value rests at 2
    // until the ramp ends.
    Frame();
    EXPECT_FLOAT_EQ(value->Value(), 2.0f);
}

TEST_F(CoroutineUtilsTest, LerpFloatOnAReferenceWithNoDurationWritesTheEndValueAtOnce) {
    auto value = MakeFloatReference(0.3f);
    EXPECT_TRUE(CoroutineUtils::Start(CoroutineUtils::LerpFloat(value, 1.0f, 0)).Empty());
    EXPECT_FLOAT_EQ(value->Value(), 1.0f);
}

TEST_F(CoroutineUtilsTest, LerpFloatWithACallbackDeliversTheEndValueThenCompletesAFrameLater) {
    std::vector<float> seen;
    int done = 0;
    // The way from 2 to 4 is covered in quarters of 0.5 each. The start call delivers 2.5, and
    // three frames bring the value to 4.
    CoroutineUtils::Start(CoroutineUtils::LerpFloat(
        2.0f, 4.0f, 0.5f, [&](float v) { seen.push_back(v); }, [&] { ++done; }));
    Frames(3);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 3.0f, 3.5f, 4.0f}));
    EXPECT_EQ(done, 0);
    Frame();
    EXPECT_EQ(done, 1);

    seen.clear();
    // Without a duration the end value is delivered once, inside the start call. The counter still
    // holds the 1 from the ramp before.
    const RoutineHandle at0 = CoroutineUtils::Start(CoroutineUtils::LerpFloat(
        2.0f, 4.0f, 0, [&](float v) { seen.push_back(v); }, [&] { ++done; }));
    EXPECT_TRUE(at0.Empty());
    EXPECT_EQ(seen, (std::vector<float>{4.0f}));
    EXPECT_EQ(done, 1) << "with no duration the completion callback never runs";

    seen.clear();
    // The steps sample the curve at 0.25, 0.5, 0.75 and 1. The second meets the key of 1.5 and is
    // held at 1; the fourth meets the key of -1 and is held at 0.
    const Engine::Curve overshoot({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, -1, 0, 0}});
    CoroutineUtils::Start(CoroutineUtils::LerpFloat(
        0.0f, 1.0f, 0.5f, overshoot, [&](float v) { seen.push_back(v); }, nullptr));
    // One value comes from the start call and three from the frames. The fourth frame ends the
    // ramp and, with a null completion callback, has nothing more to run.
    Frames(4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[1], 1.0f) << "a curve above 1 does not carry the value past its end";
    EXPECT_FLOAT_EQ(seen[3], 0.0f) << "a curve below 0 does not carry it before its start";
}

TEST_F(CoroutineUtilsTest, LoopExecuteRunsInsideTheStartThenEachRoundUntilStopped) {
    int runs = 0;
    // The action comes before the wait in each round, hence one run in the start call and one more
    // per frame.
    const RoutineHandle everyFrame =
        CoroutineUtils::Start(CoroutineUtils::LoopExecute([&] { ++runs; }, WaitInstruction::NextFrame()));
    EXPECT_EQ(runs, 1);
    Frames(3);
    EXPECT_EQ(runs, 4);
    CoroutineUtils::StopCoroutine(everyFrame);
    Frames(3);
    EXPECT_EQ(runs, 4);

    // The Reference form reads its seconds anew after each run.
    auto seconds = MakeFloatReference(0.25f);
    runs = 0;
    // The first run and the reading of 0.25 both happen inside this call. The change to 0.125
    // therefore takes effect only after the second run, and the third follows one frame later.
    const RoutineHandle paced = CoroutineUtils::Start(CoroutineUtils::LoopExecute([&] { ++runs; }, seconds));
    seconds->SetValue(0.125f);  // the first wait already read 0.25
    Frame();
    EXPECT_EQ(runs, 1);
    Frame();
    EXPECT_EQ(runs, 2);
    Frame();
    EXPECT_EQ(runs, 3);
    CoroutineUtils::StopCoroutine(paced);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(CoroutineUtilsTest, LoopExecuteWithAStopFunctionEndsWithItsPostAction) {
    int runs = 0;
    int post = 0;
    // The stop function is asked after the wait and before the next run. The second run makes it
    // true, but a further 0.25 s passes before the loop ends and the post action runs.
    CoroutineUtils::Start(CoroutineUtils::LoopExecute([&] { ++runs; }, WaitInstruction::Seconds(0.25f),
                                                      [&] { return runs == 2; }, [&] { ++post; }));
    EXPECT_EQ(runs, 1);
    Frames(2);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(post, 0);
    Frames(2);
    EXPECT_EQ(post, 1);

    bool stop = true;
    EXPECT_TRUE(CoroutineUtils::Start(CoroutineUtils::LoopExecute([&] { return stop; }, [&] { ++post; })).Empty());
    EXPECT_EQ(post, 2) << "checked at once: a stop function that is already true ends inside the start";

    stop = false;
    int checks = 0;
    // The first check falls inside the start call, so the third one comes in the second frame.
    CoroutineUtils::Start(CoroutineUtils::LoopExecute(
        WaitInstruction::NextFrame(), [&] { return ++checks == 3; }, [&] { ++post; }));
    Frames(2);
    EXPECT_EQ(post, 3);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(CoroutineUtilsTest, LoopRepeatingANestedWaitRunsTheRoutineOnceThenWaitsFrames) {
    int runs = 0;
    int nested = 0;
    // The nested routine can be used up only once. The first wait runs it to its end without
    // taking a frame; the later rounds find it ended and wait one frame each, so two frames bring
    // the runs from 2 to 4.
    const RoutineHandle loop = CoroutineUtils::Start(CoroutineUtils::LoopExecute(
        [&] { ++runs; }, WaitInstruction::Nested(CoroutineUtils::Delay(0, [&] { ++nested; }))));
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(runs, 2) << "the nested routine ended at once, so the next round ran in the same step";
    Frames(2);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(nested, 1);
    CoroutineUtils::StopCoroutine(loop);
}

TEST_F(CoroutineUtilsTest, WaitForFramesCountsFramesAfterTheStartFrame) {
    struct Case {
        int frames;
        int ranAtStart;
        int framesUntilRun;
    };
    // Zero and negative counts run the action inside the start call. The starting frame is not
    // counted, so a count of 1 means the next frame.
    for (const Case c : {Case{0, 1, 0}, Case{-3, 1, 0}, Case{2, 0, 2}, Case{1, 0, 1}}) {
        int ran = 0;
        CoroutineUtils::Start(CoroutineUtils::WaitForFrames([&] { ++ran; }, c.frames));
        EXPECT_EQ(ran, c.ranAtStart) << c.frames;
        for (int i = 1; i <= c.framesUntilRun; ++i) {
            Frame();
            EXPECT_EQ(ran, i == c.framesUntilRun ? 1 : 0) << c.frames << " frame " << i;
        }
        // Two spare frames show that the action does not run a second time.
        Frames(2);
        EXPECT_EQ(ran, 1) << c.frames;
    }
}

TEST_F(CoroutineUtilsTest, ExecuteAfterAndCallbackWaitOnTheirInstructionOrCondition) {
    int ran = 0;
    CoroutineUtils::Start(CoroutineUtils::ExecuteAfter([&] { ++ran; }, WaitInstruction::NextFrame()));
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1) << "the empty instruction runs the action in the next frame";

    // The test keeps its own pointer to the condition, so it can clear the flag while both
    // routines wait on it. Each of them resumes in the next frame.
    auto flag = std::make_shared<Flag>();
    CoroutineUtils::Start(CoroutineUtils::ExecuteAfter([&] { ++ran; }, flag));
    int called = 0;
    CoroutineUtils::Callback(flag, [&] { ++called; });
    Frames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(called, 0);
    flag->waiting = false;
    Frame();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(called, 1);

    // The flag is still cleared from before, so there is nothing to wait for and the returned
    // handle is empty.
    EXPECT_TRUE(CoroutineUtils::Callback(flag, [&] { ++called; }).Empty());
    EXPECT_EQ(called, 2) << "a condition that does not wait runs the callback inside the call";
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST(ReferenceTest, EveryWriteRaisesValueChangedAndTheTextIsTheShortestForm) {
    Reference<float> value(0.5f);
    int raised = 0;
    // The id is the key for unsubscribing later; without it this listener could not be removed.
    const auto id = value.ValueChanged().Subscribe([&] { ++raised; });
    value.SetValue(0.5f);
    value.SetValue(0.5f);
    EXPECT_EQ(raised, 2) << "writing the value it already holds raises again";
    EXPECT_EQ(value.ToString(), "0.5");
    value.SetValue(1);
    EXPECT_EQ(value.ToString(), "1");
    value.ValueChanged().Unsubscribe(id);
    // The count stays at 3, from the three writes made while subscribed, because this fourth write
    // has no listener left.
    value.SetValue(3);
    EXPECT_EQ(raised, 3);
}

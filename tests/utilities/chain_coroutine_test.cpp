/*
 * Runs chains of steps frame by frame and checks when each step is called, when the run ends and
 * who hears of it. A step is a callable whose result, if it has one, is what the chain waits for
 * before the next step. The tests follow runs through three signs: a log written by the steps, a
 * counter on Stopped, and ExtraFrames, which is back at 0 once no coroutine is left over. A
 * subscription to Stopped serves one run, so tests that follow several runs subscribe again. Times
 * assume frames of 0.125 s.
 */
#include "utilities/chain_coroutine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene_object.h"
#include "tests/common/toolkit_test.h"
#include "utilities/coroutine_utils.h"
#include "utilities/transform_utils.h"

using Engine::RoutineHandle;
using Engine::Vec3;
using Engine::WaitInstruction;
using Utilities::ChainCoroutine;
using Utilities::CoroutineUtils;
using Utilities::TransformUtils;

namespace {

class ChainCoroutineTest : public Testing::ToolkitTest {
protected:
    Engine::Transform& Piece(const char* name = "piece") { return scene->CreateObject(name).GetTransform(); }
};

// Logs its name only on reaching its end, so a missing name shows that the routine was dropped
// while waiting. With frames = 2 it logs in the second frame after its start. The name is taken by
// value because the coroutine outlives the call that made it; the log must outlive the coroutine.
Engine::Routine AfterFrames(std::vector<std::string>* log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) co_yield WaitInstruction::NextFrame();
    log->push_back(name);
}

// Holds the chain by shared_ptr so that it stays alive while this routine is suspended on it.
Engine::Routine WaitOnChain(std::shared_ptr<ChainCoroutine> chain, int* resumed) {
    co_yield WaitInstruction::Condition(chain);
    ++*resumed;
}

}  // namespace

TEST_F(ChainCoroutineTest, RunOnceChainOfTweensStartsEachInTheFrameThePreviousEnds) {
    Engine::Transform& piece = Piece();
    auto chain = ChainCoroutine::Create();
    // The step makes its tween when the chain reaches it, not when it is added; otherwise both
    // tweens would move the piece at once.
    chain->Add([&] { return TransformUtils::MovePosition(piece, Vec3(1, 0, 0), 0.5f); });
    chain->Add([&] { return TransformUtils::MovePosition(piece, Vec3(1, 0, 1), 0.5f); });
    int stopped = 0;
    chain->Stopped().Subscribe([&] { ++stopped; });

    chain->Start();
    EXPECT_TRUE(chain->IsRunning());
    // One frame of a 0.5 s move is 0.125 / 0.5 = 0.25 of the way, already applied before any Frame
    // call.
    EXPECT_FLOAT_EQ(piece.Position().x, 0.25f) << "the first tween starts inside Start";
    Frames(3);
    EXPECT_FLOAT_EQ(piece.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(piece.Position().z, 0.0f);
    Frame();  // the first tween snaps and ends; the second starts right after, in this frame
    EXPECT_FLOAT_EQ(piece.Position().z, 0.25f);
    Frames(3);
    // The second tween has covered its whole distance by now, but it takes one more frame to end,
    // and the chain waits for that end.
    EXPECT_TRUE(chain->IsRunning());
    EXPECT_EQ(stopped, 0);
    Frame();
    EXPECT_FALSE(chain->IsRunning());
    EXPECT_FALSE(chain->StillWaiting());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(piece.Position(), Vec3(1, 0, 1));
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, StepKindsCostAFrameForTheEmptyWaitAndNothingOtherwise) {
    std::vector<std::string> log;
    auto chain = ChainCoroutine::Create();
    chain->Add([&] {
        log.push_back("wait");
        return WaitInstruction::NextFrame();
    });
    // The return type is spelled out because a lambda cannot deduce one from empty braces. The
    // empty routine gives the chain nothing to wait for, so it goes straight on.
    chain->Add([&]() -> Engine::Routine {
        log.push_back("none");
        return {};
    });
    chain->Add([&] { log.push_back("a"); });
    chain->Add([&] { log.push_back("b"); });
    chain->Add([&] { log.push_back("c"); });
    int stopped = 0;
    chain->Stopped().Subscribe([&] { ++stopped; });

    chain->Start();
    EXPECT_EQ(log, (std::vector<std::string>{"wait"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"wait", "none", "a", "b", "c"}));
    EXPECT_EQ(stopped, 1) << "the actions and the end all fall in the frame after the empty wait";
    EXPECT_FALSE(chain->IsRunning());

    auto empty = ChainCoroutine::Create();
    empty->Stopped().Subscribe([&] { ++stopped; });
    empty->Start();
    EXPECT_EQ(stopped, 2) << "a chain without steps ends inside Start";
    EXPECT_FALSE(empty->IsRunning());
}

TEST_F(ChainCoroutineTest, RoutineStepsRunNestedAndTheNextStepFollowsInTheSameFrame) {
    std::vector<std::string> log;
    auto chain = ChainCoroutine::Create();
    chain->Add([&] { return AfterFrames(&log, "first", 2); });
    chain->Add([&] { log.push_back("next"); });
    chain->Start();
    Frame();
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "next"}));
    EXPECT_FALSE(chain->IsRunning());

    // Stopping the chain stops the nested routine it waits on.
    log.clear();
    // The steps are kept after a run, so the same chain can be started again from its first one.
    chain->Start();
    // One is the chain's own run, the other the nested routine it waits on.
    EXPECT_EQ(ExtraFrames(), 2u);
    chain->StopCoroutine();
    EXPECT_EQ(ExtraFrames(), 0u);
    Frames(3);
    // Three frames are more than the routine's two, so a surviving run would have logged "first"
    // and "next".
    EXPECT_TRUE(log.empty());
}

TEST_F(ChainCoroutineTest, LoopedChainThatStopsItselfRaisesStoppedOnceInsideThatCall) {
    Engine::Transform& piece = Piece();
    auto chain = ChainCoroutine::Create();
    int calls = 0;
    int stopped = 0;
    // Starts at -1 so that a stop that was not reached differs from a stop that raised nothing,
    // which would leave 0.
    int stoppedDuringCall = -1;
    // The step captures a plain pointer: the chain stores its steps, so a shared_ptr in one would
    // make the chain own itself and keep it from being released.
    ChainCoroutine* self = chain.get();
    chain->Add([&, self]() -> WaitInstruction {
        ++calls;
        if (calls == 3) {
            self->StopCoroutine();
            stoppedDuringCall = stopped;
            return WaitInstruction::NextFrame();
        }
        return TransformUtils::MovePosition(piece, Vec3(static_cast<float>(calls), 0, 0), 0.25f);
    });
    chain->Stopped().Subscribe([&] { ++stopped; });
    chain->StartLooped();
    // A 0.25 s move lasts two frames. The first call comes inside StartLooped, the second after
    // two frames and the third after four.
    Frames(2);  // the first move ends; the second begins
    EXPECT_EQ(calls, 2);
    Frames(2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(stoppedDuringCall, 1) << "Stopped fired inside the step function, before it returned";
    EXPECT_FALSE(chain->IsRunning());
    Frames(5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, LoopedChainStoppedOnItsFirstCallEndsInsideStartLooped) {
    auto chain = ChainCoroutine::Create();
    int calls = 0;
    int stopped = 0;
    ChainCoroutine* self = chain.get();
    chain->Add([&, self] {
        ++calls;
        self->StopCoroutine();
        return WaitInstruction::NextFrame();
    });
    chain->Stopped().Subscribe([&] { ++stopped; });
    chain->StartLooped();
    EXPECT_FALSE(chain->IsRunning()) << "the movement rules read this as: the move cannot begin";
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(ExtraFrames(), 1u) << "the stopped run waits out the frame its step returned";

    int late = 0;
    // Added between the stop and the end of the leftover frame, to show that the late end of that
    // run raises nothing more.
    chain->Stopped().Subscribe([&] { ++late; });
    Frame();
    EXPECT_EQ(ExtraFrames(), 0u);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(late, 0) << "a subscriber added after the run ended waits for a later run";

    // The step stops this run as well, inside the call, so the waiting subscriber is heard at
    // once.
    chain->StartLooped();
    EXPECT_EQ(late, 1);
}

TEST_F(ChainCoroutineTest, AStopInsideTheStartWaitsOutTheRoutineTheStoppingStepReturned) {
    // Inside Start the start has no handle yet to drop the run by: the run waits out the routine
    // that the stopping step returned, and then ends without another step or raise.
    for (const bool looped : {false, true}) {
        SCOPED_TRACE(looped ? "StartLooped" : "Start");
        std::vector<std::string> log;
        auto chain = ChainCoroutine::Create();
        ChainCoroutine* self = chain.get();
        chain->Add([&] { log.push_back("action"); });
        chain->Add([&, self] {
            self->StopCoroutine();
            return AfterFrames(&log, "returned", 2);
        });
        chain->Add([&] { log.push_back("after"); });
        int stopped = 0;
        chain->Stopped().Subscribe([&] { ++stopped; });
        looped ? chain->StartLooped() : chain->Start();
        // The chain counts as stopped from here, though the returned routine still has two frames
        // to go.
        EXPECT_FALSE(chain->IsRunning());
        EXPECT_EQ(stopped, 1) << "inside the step, before it returned";
        int late = 0;
        chain->Stopped().Subscribe([&] { ++late; });
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"action"}));
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"action", "returned"}));
        Frames(3);
        // A third entry would be "after" if the run had gone on, or a second "action" if the loop
        // had begun again.
        EXPECT_EQ(log.size(), 2u) << "the run ended without another step";
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(late, 0) << "a subscriber that came after the stop waits for a later run";
        EXPECT_EQ(ExtraFrames(), 0u);
    }
}

TEST_F(ChainCoroutineTest, ALaterStopOrARestartInsideTheStartDropsWhatTheStepReturned) {
    std::vector<std::string> log;
    auto chain = ChainCoroutine::Create();
    ChainCoroutine* self = chain.get();
    int calls = 0;
    chain->Add([&, self] {
        ++calls;
        // The second call comes in a later frame, when the start has long returned and the run can
        // be dropped by its handle. Its routine is dropped with it, so "call 2" is not logged.
        if (calls == 2) self->StopCoroutine();
        return AfterFrames(&log, "call " + std::to_string(calls), 1);
    });
    chain->StartLooped();
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"call 1"})) << "the host dropped the run stopped in its second step";
    EXPECT_EQ(ExtraFrames(), 0u);

    // The first call restarts the chain, whose new run makes the second call: only that run goes on.
    log.clear();
    calls = 0;
    auto restarted = ChainCoroutine::Create();
    restarted->Add([&, self = restarted.get()] {
        // Keeps this call's own number: the nested Start raises calls to 2 before the outer call
        // builds its text, which would otherwise also read "call 2".
        const int call = ++calls;
        if (call == 1) self->Start();
        return AfterFrames(&log, "call " + std::to_string(call), 1);
    });
    restarted->Start();
    EXPECT_TRUE(restarted->IsRunning());
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"call 2"}));
    EXPECT_FALSE(restarted->IsRunning());
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, StopAndRestartRaiseStoppedOncePerRun) {
    std::vector<std::string> log;
    auto chain = ChainCoroutine::Create();
    chain->Add([&] {
        log.push_back("one");
        // A second is eight frames, so "two" stays out of reach in the single frame before the
        // restart.
        return WaitInstruction::Seconds(1);
    });
    chain->Add([&] { log.push_back("two"); });
    int stopped = 0;

    chain->StopCoroutine();
    chain->Stopped().Subscribe([&] { ++stopped; });
    // Stopping an idle chain does not use up the subscription either: the same subscriber hears
    // the restart below.
    chain->StopCoroutine();
    EXPECT_EQ(stopped, 0) << "stopping an idle chain raises nothing";

    chain->Start();
    Frame();
    chain->Start();  // replaces the running run
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "one"})) << "the new run begins at the first step";
    // The first subscriber was dropped once it was raised. Had it stayed, Dispose would take the
    // count from 1 to 3 instead of 2.
    chain->Stopped().Subscribe([&] { ++stopped; });
    chain->Dispose();
    EXPECT_EQ(stopped, 2);
    chain->Dispose();
    // Ten frames outlast the wait of eight, so a run left behind would have logged "two" by now.
    Frames(10);
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, ASubscriberThatRestartsTheChainHearsTheEndOfTheNewRun) {
    auto chain = ChainCoroutine::Create();
    chain->Add([] { return WaitInstruction::NextFrame(); });
    int ends = 0;
    ChainCoroutine* self = chain.get();
    // A named std::function, because the callback has to subscribe itself again. It captures
    // itself by reference and so must live as long as the chain may raise it.
    std::function<void()> again = [&, self] {
        if (++ends < 3) {
            // Subscribes for the run about to start. Each run lasts one frame, so the three ends
            // fall in frames 1, 2 and 3.
            self->Stopped().Subscribe(again);
            self->Start();
        }
    };
    chain->Stopped().Subscribe(again);
    chain->Start();
    Frames(5);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(chain->IsRunning());
}

TEST_F(ChainCoroutineTest, ARestartFromInsideAStepLeavesOnlyTheNewRun) {
    std::vector<std::string> log;
    auto chain = ChainCoroutine::Create();
    ChainCoroutine* self = chain.get();
    int restarts = 0;
    chain->Add([&, self] {
        log.push_back("step");
        // True on the second call only. The new run's first step is the third call and sees 2, so
        // it does not restart again.
        if (restarts++ == 1) self->Start();
        return WaitInstruction::NextFrame();
    });
    chain->StartLooped();
    Frame();
    EXPECT_EQ(log.size(), 3u) << "the second call restarted the chain, whose new run made the third call";
    Frames(2);
    EXPECT_EQ(log.size(), 3u) << "the restarted run is a run-once run";
    EXPECT_FALSE(chain->IsRunning());
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, StepsAddedDuringARunAreRunInTheirTurn) {
    std::vector<std::string> log;
    auto chain = ChainCoroutine::Create();
    ChainCoroutine* self = chain.get();
    chain->Add([&, self] {
        log.push_back("first");
        // The list grows while the run is inside its first step, so the run must look for a next
        // step after the wait rather than fix the count at the start.
        self->Add([&] { log.push_back("added"); });
        return WaitInstruction::NextFrame();
    });
    chain->Start();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(chain->StepCount(), 2u);
    size_t iterated = 0;
    // Counts the steps that hold a callable, which shows that iteration reaches the added one too.
    for (const auto& step : *chain) iterated += static_cast<bool>(step);
    EXPECT_EQ(iterated, 2u);
}

TEST_F(ChainCoroutineTest, AChainLetGoAfterItsStartRunsToItsEndAndIsThenReleased) {
    std::vector<std::string> log;
    // A weak pointer watches the chain without keeping it alive; the only strong one in the test
    // ends with the block below.
    std::weak_ptr<ChainCoroutine> watch;
    {
        auto chain = ChainCoroutine::Create();
        chain->Add([&] { return AfterFrames(&log, "done", 2); });
        chain->Start();
        watch = chain;
    }
    EXPECT_FALSE(watch.expired()) << "the run holds its chain";
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, ARoutineWaitingOnAChainResumesAtTheFirstPollAfterItsEnd) {
    auto chain = ChainCoroutine::Create();
    chain->Add([] { return WaitInstruction::Seconds(0.25f); });
    int resumed = 0;
    CoroutineUtils::Start(WaitOnChain(chain, &resumed));
    EXPECT_EQ(resumed, 1) << "an idle chain does not wait";

    chain->Start();
    // Started after the chain, so within a frame it is polled after the chain's run. The 0.25 s
    // wait ends in the second frame, and the waiter sees it in that same frame.
    CoroutineUtils::Start(WaitOnChain(chain, &resumed));
    Frame();
    EXPECT_EQ(resumed, 1);
    Frame();  // the chain's run ends, then the waiter is polled later in the same frame
    EXPECT_FALSE(chain->IsRunning());
    EXPECT_EQ(resumed, 2);

    chain->StartLooped();
    CoroutineUtils::Start(WaitOnChain(chain, &resumed));
    // A looped chain would not end by itself, so the waiter can resume only because of this stop.
    chain->StopCoroutine();
    Frame();
    EXPECT_EQ(resumed, 3) << "a stopped chain no longer waits either";
}

TEST_F(ChainCoroutineTest, APushedPieceFinishesItsStepBeforeItsPusherTakesTheNext) {
    Engine::Transform& pushed = Piece("pushed");
    Engine::Transform& pusher = Piece("pusher");
    std::vector<std::string> order;
    auto pushedChain = ChainCoroutine::Create();
    auto pusherChain = ChainCoroutine::Create();
    int pushedSteps = 0;
    int pusherSteps = 0;
    pushedChain->Add([&] {
        order.push_back("pushed" + std::to_string(pushedSteps));
        // The counter is raised here, after its old value went into the log: "pushed0" is the move
        // to x = 1.
        return TransformUtils::MovePosition(pushed, Vec3(static_cast<float>(++pushedSteps), 0, 0), 0.25f);
    });
    pusherChain->Add([&] {
        order.push_back("pusher" + std::to_string(pusherSteps));
        return TransformUtils::MovePosition(pusher, Vec3(static_cast<float>(++pusherSteps), 0, 1), 0.25f);
    });
    // The pushed chain is started first, and that order carries over to later frames: both moves
    // end in the same frame, yet the pushed piece takes its next step first.
    pushedChain->StartLooped();
    pusherChain->StartLooped();
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"pushed0", "pusher0", "pushed1", "pusher1"}));
    pushedChain->Dispose();
    pusherChain->Dispose();
    // Unlike a routine handed to the chain as a step's result, these tweens belong to their
    // transforms and have to be stopped there.
    EXPECT_EQ(ExtraFrames(), 2u) << "disposing a chain leaves the tween it waited for running";
    TransformUtils::StopAllTransformCoroutines(pushed);
    TransformUtils::StopAllTransformCoroutines(pusher);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, AChainWhoseHostLeavesStopsAndOneWhoseHostIsGoneRunsOnTheGlobalHost) {
    auto& host = Host();
    auto chain = ChainCoroutine::Create(&host);
    int steps = 0;
    chain->Add([&] {
        ++steps;
        return WaitInstruction::NextFrame();
    });
    int stopped = 0;
    chain->Stopped().Subscribe([&] { ++stopped; });
    chain->StartLooped();
    host.GetSceneObject().SetActive(false);  // a host that leaves play stops its routines
    EXPECT_FALSE(chain->IsRunning());
    Frames(2);
    EXPECT_EQ(steps, 1);
    chain->StopCoroutine();
    EXPECT_EQ(stopped, 0) << "the run ended inside the engine's teardown: its subscribers are dropped unheard";

    scene->Destroy(host.GetSceneObject());
    Frame();
    // The first subscriber was dropped with the run its host ended, so only this one is counted
    // below.
    chain->Stopped().Subscribe([&] { ++stopped; });
    chain->StartLooped();
    Frames(2);
    // One step before the host left, one inside the new StartLooped and one in each of the two
    // frames.
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(chain->IsRunning());
    chain->Dispose();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(ChainCoroutineTest, ALoopedChainWithoutStepsFailsInsideStartLooped) {
    auto chain = ChainCoroutine::Create();
    // Without a step there is nothing to wait for between rounds, so the loop could not give
    // control back. The error reaches the caller and leaves the chain idle, whereas a run-once
    // chain without steps simply ends.
    EXPECT_THROW(chain->StartLooped(), std::logic_error);
    EXPECT_FALSE(chain->IsRunning());
    EXPECT_EQ(ExtraFrames(), 0u);
}

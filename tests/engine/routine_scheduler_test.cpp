/*
 * Checks when routines and position tweens take their steps, and in what order, by letting small
 * coroutines write to a log that is compared entry by entry. A start runs the first step, or a
 * tween's first motion, at once; later steps come in the scheduler's pass, one pass per Frame
 * call, in the order in which the waits began. The tests also cover waiting on another routine or
 * tween, nesting, stopping, failing ends and the release of coroutine frames. Frames last 0.125 s,
 * which the timed cases count on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame_allocator.h"
#include "engine/scene_object.h"
#include "tests/common/scene_fixture.h"

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::WaitInstruction;

namespace {

class RoutineSchedulerTest : public Testing::SceneTest {};

// Logs one entry per step and a last one when it ends, so a count of 1 gives "a0" inside the start
// and "aend" a frame later; a count of 0 ends without waiting. The name is taken by value because
// the coroutine goes on using it after the caller's temporary is gone, and the log must outlive
// the routine.
Routine Record(std::vector<std::string>* log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->push_back(name + std::to_string(i));
        co_yield WaitInstruction::NextFrame();
    }
    log->push_back(name + "end");
}

// Writes nothing until the target has ended or been stopped, so the place of "waiter" in the log
// shows when the wait was released.
Routine WaitOn(std::vector<std::string>* log, RoutineHandle target) {
    co_yield WaitInstruction::RoutineEnd(target);
    log->push_back("waiter");
}

// The inner routine is handed to the wait and shares the log, so the entries show how its steps
// fall between the two of the outer one.
Routine Nest(std::vector<std::string>* log, int innerSteps) {
    log->push_back("outer-before");
    co_yield WaitInstruction::Nested(Record(log, "inner", innerSteps));
    log->push_back("outer-after");
}

// Waits one frame (so the caller holds its handle), then stops itself mid-step.
Routine StopSelf(RoutineHandle* self, Engine::Component* host, int* after) {
    co_yield WaitInstruction::NextFrame();
    host->StopRoutine(*self);
    ++*after;  // the step runs to its end
    co_yield WaitInstruction::NextFrame();
    ++*after;  // never reached
}

Routine SecondsThen(int* flag, float seconds) {
    co_yield WaitInstruction::Seconds(seconds);
    *flag = 1;
}

// Logs where the pieces stand at each of its steps: "name:x,x".
Routine Watch(std::vector<std::string>* log, std::string name, std::vector<Engine::Transform*> pieces, int steps) {
    for (int i = 0; i < steps; ++i) {
        std::string entry = name + ":";
        // Positions are cut to whole numbers and joined without a separator, which is readable
        // because they stay below 10 here.
        for (const Engine::Transform* p : pieces) entry += std::to_string(static_cast<int>(p->Position().x));
        log->push_back(entry);
        co_yield WaitInstruction::NextFrame();
    }
}

// A position tween on x from 0 by 1 per frame (0.125 s frames), ending at x = 4.
Engine::PositionTween TweenX(Engine::Transform& piece, std::function<void()> postExecute = {}) {
    Engine::PositionTween tween;
    tween.transform = &piece;
    tween.target = Engine::Vec3(4, 0, 0);
    tween.time = 0.5f;
    tween.postExecute = std::move(postExecute);
    return tween;
}

// Starts a tween on `piece` at its second step, then watches.
Routine StartTweenThenWatch(std::vector<std::string>* log, Engine::RoutineScheduler* routines,
                            std::vector<Engine::Transform*> watched, Engine::Transform* piece) {
    // The wait puts the tween's start inside a frame's pass instead of inside StartRoutine.
    co_yield WaitInstruction::NextFrame();
    routines->StartTween(TweenX(*piece), nullptr);
    co_yield WaitInstruction::NextFrame();
    // Built by hand instead of through Watch, since only the positions at this one step matter.
    std::string entry = "s:";
    for (const Engine::Transform* p : watched) entry += std::to_string(static_cast<int>(p->Position().x));
    log->push_back(entry);
}

}  // namespace

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideStartAndFinishedRoutineGivesEmptyHandle) {
    auto& host = Host();
    std::vector<std::string> log;
    // With no wait to reach, the routine ends inside StartRoutine, and there is nothing left for a
    // handle to refer to.
    RoutineHandle h = host.StartRoutine(Record(&log, "a", 0));
    EXPECT_TRUE(h.Empty());
    EXPECT_EQ(log, (std::vector<std::string>{"aend"}));

    RoutineHandle h2 = host.StartRoutine(Record(&log, "b", 1));
    EXPECT_FALSE(h2.Empty());
    EXPECT_TRUE(h2.IsRunning());
    EXPECT_EQ(log.back(), "b0");
    Frame();
    EXPECT_EQ(log.back(), "bend");
    EXPECT_FALSE(h2.IsRunning());
}

TEST_F(RoutineSchedulerTest, ResumesInTheOrderWaitsBegan) {
    auto& host = Host();
    std::vector<std::string> log;
    host.StartRoutine(Record(&log, "a", 3));
    host.StartRoutine(Record(&log, "b", 3));
    // Drops "a0" and "b0", which were written inside the two starts, so that only the steps of the
    // frames remain.
    log.clear();
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST_F(RoutineSchedulerTest, TweensTakeTheirTurnsAmongRoutinesInTheOrderWaitsBegan) {
    Frame();  // a frame in, so that a start's first motion has a frame delta
    auto& host = Host();
    Engine::RoutineScheduler& routines = scene->Routines();
    Engine::Transform& piece = scene->CreateObject("piece").GetTransform();
    std::vector<std::string> log;
    host.StartRoutine(Watch(&log, "before", {&piece}, 3));
    routines.StartTween(TweenX(piece), &host);
    host.StartRoutine(Watch(&log, "after", {&piece}, 3));
    Frames(2);
    // The first watcher logs 0 before the tween exists; the start then moves the piece to 1, which
    // the second watcher sees. In each later frame the first watcher resumes before the tween's
    // step and the second after it, so they differ by one every time.
    EXPECT_EQ(log, (std::vector<std::string>{"before:0", "after:1", "before:1", "after:2", "before:2", "after:3"}));

    // A tween started during a frame's pass joins the order where its wait began, between the
    // tweens that stepped before and after the routine that started it.
    Engine::Transform& a = scene->CreateObject("a").GetTransform();
    Engine::Transform& b = scene->CreateObject("b").GetTransform();
    Engine::Transform& c = scene->CreateObject("c").GetTransform();
    log.clear();
    routines.StartTween(TweenX(a), &host);
    host.StartRoutine(StartTweenThenWatch(&log, &routines, {&a, &b, &c}, &c));
    routines.StartTween(TweenX(b), &host);
    Frames(2);
    // The digits are a, b and c. The first frame brings a to 2, starts c at 1 and then moves b to
    // 2. In the second frame a goes to 3 and c to 2 before the routine resumes, while b is still
    // waiting for its turn at 2.
    EXPECT_EQ(log, (std::vector<std::string>{"s:322"})) << "a and c stepped before s, b after it";
}

TEST_F(RoutineSchedulerTest, AWaiterOfATweenResumesRightAfterItsEndAndAFailingEndKeepsTheRestWaiting) {
    Frame();  // a frame in, so that a start's first motion has a frame delta
    auto& host = Host();
    Engine::RoutineScheduler& routines = scene->Routines();
    Engine::Transform& first = scene->CreateObject("first").GetTransform();
    Engine::Transform& second = scene->CreateObject("second").GetTransform();
    std::vector<std::string> log;
    // The completion action throws, which ends the pass in the middle with the second tween and
    // both waiters still to be served.
    const RoutineHandle failing =
        routines.StartTween(TweenX(first, [&] { throw std::runtime_error("completion failed"); }), &host);
    host.StartRoutine(WaitOn(&log, failing));
    const RoutineHandle next = routines.StartTween(TweenX(second, [&] { log.push_back("second done"); }), &host);
    host.StartRoutine(WaitOn(&log, next));
    Frames(3);
    // The start and three frames bring both tweens to 4; the fourth frame is the one that ends
    // them.
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(first.Position().x, 4) << "snapped before the completion action ran";
    EXPECT_TRUE(log.empty()) << "the end that failed counts as a stop: its waiter goes on next frame";
    EXPECT_TRUE(next.IsRunning());
    Frame();
    // Both waiters write the same word, so the log proves that the second tween ended ahead of
    // them, but not which waiter came first.
    EXPECT_EQ(log, (std::vector<std::string>{"second done", "waiter", "waiter"}))
        << "the tween not visited kept its place ahead of the waiter, whose wait began later";
    // The tween whose end threw must be dropped as well; left in place, it would throw again in
    // the next frame.
    EXPECT_EQ(routines.LiveTweens(), 0u);
}

TEST_F(RoutineSchedulerTest, TweensStartedByATweensEndDoNotUnsettleTheRestOfThePass) {
    Frame();
    Engine::RoutineScheduler& routines = scene->Routines();
    Engine::Transform& first = scene->CreateObject("first").GetTransform();
    Engine::Transform& second = scene->CreateObject("second").GetTransform();
    std::vector<Engine::Transform*> more;
    // The objects are made beforehand, so the completion action does nothing but start tweens.
    for (int i = 0; i < 200; ++i) more.push_back(&scene->CreateObject("more").GetTransform());
    // Its end starts many tweens, which grows the scheduler's tween tables under the pass.
    routines.StartTween(TweenX(first,
                               [&] {
                                   for (Engine::Transform* t : more) routines.StartTween(TweenX(*t), nullptr);
                               }),
                        nullptr);
    routines.StartTween(TweenX(second), nullptr);
    Frames(4);
    EXPECT_EQ(second.Position().x, 4);
    // These tweens were started in the fourth frame's pass and have had only the motion of their
    // start. A 2 here would mean that the same pass stepped them again.
    EXPECT_EQ(more.back()->Position().x, 1);
    EXPECT_EQ(routines.LiveTweens(), more.size());
}

TEST_F(RoutineSchedulerTest, WaiterOfARoutineResumesRightAfterItsLastStepInTheSameFrame) {
    auto& host = Host();
    std::vector<std::string> log;
    RoutineHandle a = host.StartRoutine(Record(&log, "a", 1));
    host.StartRoutine(WaitOn(&log, a));
    host.StartRoutine(Record(&log, "c", 2));
    log.clear();
    Frame();
    // The waiter goes on as soon as its target ends, ahead of "c1", and does not queue up behind c
    // for a later turn.
    EXPECT_EQ(log, (std::vector<std::string>{"aend", "waiter", "c1"}));
}

TEST_F(RoutineSchedulerTest, NestedRoutineRunsAtOnceAndItsWaiterResumesInTheSameFrame) {
    auto& host = Host();
    std::vector<std::string> log;
    host.StartRoutine(Nest(&log, 0));
    // The inner routine ends without waiting, so the outer one goes straight on and the whole
    // chain finishes inside StartRoutine.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-before", "innerend", "outer-after"}));

    log.clear();
    RoutineHandle h = host.StartRoutine(Nest(&log, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"outer-before", "inner0"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"outer-before", "inner0", "innerend", "outer-after"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineSchedulerTest, StopFromInsideItsOwnStepFinishesTheStepAndNothingMore) {
    auto& host = Host();
    // A baseline is taken because the count of live coroutine frames is shared; the tests compare
    // against it and not against zero.
    const size_t framesBefore = Engine::FrameAllocator::LiveFrames();
    int after = 0;
    RoutineHandle self;
    // The routine is given the address of the handle, which is filled in only when StartRoutine
    // returns. Its first step must therefore not read it.
    self = host.StartRoutine(StopSelf(&self, &host, &after));
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Engine::FrameAllocator::LiveFrames(), framesBefore);
}

TEST_F(RoutineSchedulerTest, StoppingEmptyHandleIsAnErrorButStoppingAnEndedRoutineIsNot) {
    auto& host = Host();
    // An empty handle never named a routine and is treated as a caller's mistake, while a handle
    // to a routine that has ended is a normal thing to hold and stopping it does nothing.
    EXPECT_THROW(host.StopRoutine(RoutineHandle()), std::invalid_argument);
    std::vector<std::string> log;
    RoutineHandle h = host.StartRoutine(Record(&log, "a", 1));
    Frame();
    EXPECT_NO_THROW(host.StopRoutine(h));
}

TEST_F(RoutineSchedulerTest, SecondsWaitResumesInTheFirstFrameAtOrPastTheTime) {
    auto& host = Host();
    int flag = 0;
    host.StartRoutine(SecondsThen(&flag, 0.5f));
    // Half a second is four frames of 0.125 s, so three must not be enough and the fourth must be.
    Frames(3);
    EXPECT_EQ(flag, 0);
    Frame();
    EXPECT_EQ(flag, 1);

    int zero = 0;
    host.StartRoutine(SecondsThen(&zero, 0));
    EXPECT_EQ(zero, 0) << "a wait of zero seconds still lasts until the next frame";
    Frame();
    EXPECT_EQ(zero, 1);
}

TEST_F(RoutineSchedulerTest, StoppingAWaiterStopsItsNestedRoutineAndStoppedRoutinesLeaveNoFrames) {
    auto& host = Host();
    const size_t framesBefore = Engine::FrameAllocator::LiveFrames();
    std::vector<std::string> log;
    RoutineHandle outer = host.StartRoutine(Nest(&log, 5));
    // One coroutine frame belongs to the outer routine and one to the nested routine it waits for.
    EXPECT_EQ(Engine::FrameAllocator::LiveFrames(), framesBefore + 2);
    host.StopRoutine(outer);
    // Both are released by the stop itself, with no further frame run.
    EXPECT_EQ(Engine::FrameAllocator::LiveFrames(), framesBefore);
    // Six frames are enough for the inner routine's five waits, so if it were still alive its
    // later entries would show in the log.
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-before", "inner0"}));
}

TEST_F(RoutineSchedulerTest, WaiterOfAStoppedRoutineResumesInTheNextFrame) {
    auto& host = Host();
    std::vector<std::string> log;
    RoutineHandle a = host.StartRoutine(Record(&log, "a", 5));
    host.StartRoutine(WaitOn(&log, a));
    host.StopRoutine(a);
    // Unlike a normal end, which releases the waiter in the same pass, a stop does not run the
    // waiter inside the call.
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "waiter"}));
}

TEST_F(RoutineSchedulerTest, DeactivatingTheHostStopsItsRoutines) {
    auto& host = Host();
    std::vector<std::string> log;
    RoutineHandle h = host.StartRoutine(Record(&log, "a", 5));
    host.GetSceneObject().SetActive(false);
    // The stop happens inside SetActive, so the handle already reads as ended before the next
    // frame.
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
}

namespace {
// Starts a routine from its Update, as game components do when they react to input.
class StartsInUpdate : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(StartsInUpdate, Engine::Component);

    // Set by the test after the component is made and before the first frame, since Update passes
    // it on to the routine.
    std::vector<std::string>* log = nullptr;
    bool done = false;
    // Starts one routine in the first frame only; without the flag each frame would add another
    // and mix its entries into the log.
    void Update() override {
        if (done) return;
        done = true;
        StartRoutine(Record(log, "u", 2));
    }
};
}  // namespace

TEST_F(RoutineSchedulerTest, RoutineStartedDuringUpdateTakesItsNextStepInTheNextFrame) {
    std::vector<std::string> log;
    auto& c = Host<StartsInUpdate>();
    c.log = &log;
    Frame();
    // Update runs before the routine pass of the same frame, so the new routine is already waiting
    // when the pass comes and has to be left alone until the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"u0"})) << "not stepped again by the same frame's pass";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"u0", "u1"}));
}

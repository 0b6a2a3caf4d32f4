#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_allocator.h"
#include "tests/common/scene_fixture.h"

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::WaitInstruction;

namespace {

class RoutineSchedulerTest : public Testing::SceneTest {};

Routine Record(std::vector<std::string>* log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->push_back(name + std::to_string(i));
        co_yield WaitInstruction::NextFrame();
    }
    log->push_back(name + "end");
}

Routine WaitOn(std::vector<std::string>* log, RoutineHandle target) {
    co_yield WaitInstruction::RoutineEnd(target);
    log->push_back("waiter");
}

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

}  // namespace

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideStartAndFinishedRoutineGivesEmptyHandle) {
    auto& host = Host();
    std::vector<std::string> log;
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
    log.clear();
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST_F(RoutineSchedulerTest, WaiterOfARoutineResumesRightAfterItsLastStepInTheSameFrame) {
    auto& host = Host();
    std::vector<std::string> log;
    RoutineHandle a = host.StartRoutine(Record(&log, "a", 1));
    host.StartRoutine(WaitOn(&log, a));
    host.StartRoutine(Record(&log, "c", 2));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"aend", "waiter", "c1"}));
}

TEST_F(RoutineSchedulerTest, NestedRoutineRunsAtOnceAndItsWaiterResumesInTheSameFrame) {
    auto& host = Host();
    std::vector<std::string> log;
    host.StartRoutine(Nest(&log, 0));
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
    const size_t framesBefore = Engine::FrameAllocator::LiveFrames();
    int after = 0;
    RoutineHandle self;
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
    EXPECT_EQ(Engine::FrameAllocator::LiveFrames(), framesBefore + 2);
    host.StopRoutine(outer);
    EXPECT_EQ(Engine::FrameAllocator::LiveFrames(), framesBefore);
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-before", "inner0"}));
}

TEST_F(RoutineSchedulerTest, WaiterOfAStoppedRoutineResumesInTheNextFrame) {
    auto& host = Host();
    std::vector<std::string> log;
    RoutineHandle a = host.StartRoutine(Record(&log, "a", 5));
    host.StartRoutine(WaitOn(&log, a));
    host.StopRoutine(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "waiter"}));
}

TEST_F(RoutineSchedulerTest, DeactivatingTheHostStopsItsRoutines) {
    auto& host = Host();
    std::vector<std::string> log;
    RoutineHandle h = host.StartRoutine(Record(&log, "a", 5));
    host.GetSceneObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
}

namespace {
// Starts a routine from its Update, as game components do when they react to input.
class StartsInUpdate : public Engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    bool done = false;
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
    EXPECT_EQ(log, (std::vector<std::string>{"u0"})) << "not stepped again by the same frame's pass";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"u0", "u1"}));
}

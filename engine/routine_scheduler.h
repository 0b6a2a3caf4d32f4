#pragma once
// Runs routines for a scene: first step inside the start call, then one step per wait.
//
// Routines whose waits are over resume in the order in which they began waiting, first come,
// first served. A routine waiting on another (RoutineEnd, NestedRoutine) resumes synchronously
// right after that routine's last step, before the next routine of the frame; the movement
// rules stand on this order.
//
// Decided here for stops:
// - Stopping a routine also stops the nested routine it is waiting on (it was started for it).
// - A routine that waits on the end of a routine that gets stopped is not left hanging: it
//   resumes in the next frame, as if the routine had ended. Resuming inside the stop call would
//   run foreign code in the middle of whoever stopped it.
// - Stopping a routine from inside its own step is legal: the step runs to its end, what it
//   yields is discarded and its frame is destroyed after the step returns, never during it.
// - Routines of a host whose object is deactivated or destroyed are stopped.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace Engine {

class Component;

// One cache line holds what every step reads; the rest is touched only by waits on other
// routines, conditions and the free list.
struct alignas(64) RoutineState {
    Routine::Handle coroutine;
    Component* host = nullptr;
    uint64_t serial = 1;
    double waitStart = 0;
    uint32_t hostSlot = 0;  // liveness of the host, read without touching a dead host
    uint32_t hostGeneration = 0;
    float waitSeconds = 0;
    WaitInstruction::Kind waitKind = WaitInstruction::Kind::NextFrame;
    bool live = false;
    bool busy = false;  // inside Step: its code may be on the stack
    bool stopRequested = false;
    bool ownsAwaited = false;         // the awaited routine is this one's nested routine
    RoutineState* awaited = nullptr;  // routine whose end this one waits for
    std::shared_ptr<const WaitCondition> condition;
    std::vector<RoutineHandle> waiters;
    RoutineState* nextFree = nullptr;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once. Returns an empty handle if the routine ended in that step.
    RoutineHandle Start(Routine routine, Component* host);
    // Stopping an empty handle is an error of use and throws std::invalid_argument; stopping an
    // ended routine does nothing.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    // Destroys every routine frame; later starts and stops do nothing. Used at scene teardown.
    void Shutdown();

    // Called by the scene: once per frame, and once per fixed step.
    // A frame's routines are those whose waits began before the frame: BeginFrame, at the very
    // start of the frame, closes that list, so a routine started during Update and waiting for
    // the next frame gets its next step in the next frame, not in this frame's pass.
    void BeginFrame(double now);
    void ResumeFrame(double now);
    void ResumeFixedStep(double now);

    size_t LiveRoutines() const { return liveCount; }

private:
    struct Queued {
        RoutineState* state;
        uint64_t serial;
    };

    RoutineState* Allocate();
    void Step(RoutineState* s);
    [[gnu::noinline]] void AfterResume(RoutineState* s);
    void Finish(RoutineState* s, bool stopped);
    void StopState(RoutineState* s);
    void Detach(RoutineState* s);
    void Enqueue(RoutineState* s);
    static void Merge(std::vector<Queued>& queue, std::vector<Queued>& appended);
    void ResumeQueue(std::vector<Queued>& queue);
    static bool Valid(const Queued& q) { return q.state->live && q.state->serial == q.serial; }

    // States live in blocks that never move, so handles can point at them; routines started
    // one after another get neighbouring states, which a frame's pass then reads in order.
    static constexpr size_t kBlockSize = 256;
    std::vector<std::unique_ptr<RoutineState[]>> blocks;
    size_t stateCount = 0;
    RoutineState* freeList = nullptr;
    size_t liveCount = 0;
    double now = 0;
    bool shuttingDown = false;

    std::vector<Queued> frameQueue;     // waits of earlier frames, in wait-begin order
    std::vector<Queued> frameAppended;  // waits begun since the last frame's pass started
    std::vector<Queued> fixedQueue;
    std::vector<Queued> fixedAppended;
};

}  // namespace Engine

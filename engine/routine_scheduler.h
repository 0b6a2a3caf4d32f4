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
//
// Position tweens (PositionTween) are routines too, with handles, waiters and a place in the
// resumption order, but the scheduler steps them itself: their state sits in one packed array in
// wait order, so a frame's pass over a run of them is one tight loop. Every wait, of a routine or
// a tween, takes a number from one counter, and the pass goes through both lists by that number,
// so tweens and routines resume in exactly the order in which their waits began.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/math_types.h"
#include "engine/position_tween.h"
#include "engine/routine.h"

namespace Engine {

class Component;
class Transform;

// One cache line holds what every step reads; the rest is touched only by waits on other
// routines, conditions and the free list.
struct alignas(64) RoutineState {
    static constexpr uint32_t kNoTween = UINT32_MAX;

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
    uint32_t tween = kNoTween;        // slot of a position tween, which has no coroutine
    std::shared_ptr<const WaitCondition> condition;
    std::vector<RoutineHandle> waiters;  // cleared, never moved out: a reused state keeps its room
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
    // Starts a position tween as a routine: its first motion happens inside this call. Returns
    // an empty handle if the tween ended there (no duration) or has no transform.
    RoutineHandle StartTween(PositionTween&& tween, Component* host);
    // Stops the tween of `old` and starts `tween` in its place, reusing its state, when that can
    // be done without running any code for the stop. Returns an empty handle, leaving `tween`
    // as it was, when it cannot; then Stop and StartTween do the same.
    RoutineHandle ReplaceTween(RoutineHandle old, PositionTween&& tween, Component* host);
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
    size_t LiveTweens() const { return liveTweens; }

private:
    struct Queued {
        RoutineState* state;
        uint64_t serial;
        uint64_t order;  // when the wait began, on the counter shared with tweens
    };

    // What a tween's step reads and writes, in wait order. The slot names its rarely used
    // parts (state, curve, completion action) and, with the stamp, tells whether it still runs.
    struct TweenStep {
        uint64_t order;
        Transform* transform;
        const float* pace;
        uint32_t slot;
        uint32_t stamp;
        uint32_t transformSlot;
        uint32_t transformGeneration;
        Vec3 start;
        Vec3 target;
        float elapsed;
        float time;
        int8_t element;
        bool local;
        bool curved;
    };
    // One cache line: a start and a stop touch nothing else of a slot.
    struct alignas(64) TweenSlot {
        RoutineState* state = nullptr;
        Engine::Callback<void()> postExecute;
        std::shared_ptr<const void> paceOwner;
        uint32_t nextFree = RoutineState::kNoTween;
    };
    // Where a pass stands in one list: entries before `kept` stay, [next, count) are not visited.
    struct Cursor {
        size_t next = 0;
        size_t kept = 0;
        size_t count = 0;
    };

    RoutineState* Allocate();
    void Step(RoutineState* s);
    [[gnu::noinline]] void AfterResume(RoutineState* s);
    void Finish(RoutineState* s, bool stopped);
    void StopState(RoutineState* s);
    void Detach(RoutineState* s);
    void Enqueue(RoutineState* s);
    static void Merge(std::vector<Queued>& queue, std::vector<Queued>& appended);
    void ResumeRoutines(std::vector<Queued>& queue, Cursor& at, uint64_t until);
    void StepTweens(Cursor& at, uint64_t until);
    void QueueFirstStep(uint32_t slot, PositionTween& tween);
    static void Advance(TweenStep& r, float dt, const Curve& curve);
    void EndTween(TweenStep r, bool completed);
    void ReleaseTween(RoutineState* s);
    void MergeTweens();
    template <class Entry>
    static void Close(std::vector<Entry>& list, const Cursor& at);
    static bool Valid(const Queued& q) { return q.state->live && q.state->serial == q.serial; }

    // States live in blocks that never move, so handles can point at them; routines started
    // one after another get neighbouring states, which a frame's pass then reads in order.
    static constexpr size_t kBlockSize = 256;
    std::vector<std::unique_ptr<RoutineState[]>> blocks;
    size_t stateCount = 0;
    RoutineState* freeList = nullptr;
    size_t liveCount = 0;
    size_t liveTweens = 0;
    uint64_t waitOrder = 0;
    double now = 0;
    bool shuttingDown = false;

    std::vector<Queued> frameQueue;     // waits of earlier frames, in wait-begin order
    std::vector<Queued> frameAppended;  // waits begun since the last frame's pass started
    std::vector<Queued> fixedQueue;
    std::vector<Queued> fixedAppended;

    std::vector<TweenStep> tweenQueue;     // like frameQueue
    std::vector<TweenStep> tweenAppended;  // like frameAppended
    std::vector<TweenStep> tweenMerged;    // room for merging the two
    std::vector<TweenSlot> tweenSlots;
    std::vector<Curve> tweenCurves;     // by slot; read only by a tween that has a curve
    std::vector<uint32_t> tweenStamps;  // by slot; bumped when its tween ends, so old steps read as gone
    uint32_t freeTweenSlot = RoutineState::kNoTween;

    // Waiters of routines that are ending, kept here rather than in a vector of each ending
    // routine, so that no end gives up a vector's room. Nested ends stack on top.
    std::vector<RoutineHandle> waking;
};

}  // namespace Engine

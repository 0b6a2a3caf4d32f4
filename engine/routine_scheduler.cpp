#include "engine/routine_scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/component.h"
#include "engine/picture_activity.h"

namespace Engine {

bool RoutineHandle::IsRunning() const { return state && state->live && state->serial == serial; }

RoutineScheduler::~RoutineScheduler() { Shutdown(); }

void RoutineScheduler::Shutdown() {
    shuttingDown = true;
    for (size_t i = 0; i < stateCount; ++i) {
        RoutineState* s = &blocks[i / kBlockSize][i % kBlockSize];
        if (s->live && s->coroutine) {
            auto c = std::exchange(s->coroutine, {});
            s->live = false;
            c.destroy();
        }
    }
}

RoutineState* RoutineScheduler::Allocate() {
    RoutineState* s = freeList;
    if (s) {
        freeList = s->nextFree;
    } else {
        if (stateCount % kBlockSize == 0) blocks.push_back(std::make_unique<RoutineState[]>(kBlockSize));
        s = &blocks[stateCount / kBlockSize][stateCount % kBlockSize];
        ++stateCount;
    }
    s->live = true;
    s->busy = false;
    s->stopRequested = false;
    s->awaited = nullptr;
    s->ownsAwaited = false;
    s->waiters.clear();
    ++liveCount;
    return s;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host) {
    if (!routine || shuttingDown) return {};
    RoutineState* s = Allocate();
    s->coroutine = routine.Release();
    s->host = host;
    if (host) {
        ++host->hostedRoutines;
        s->hostSlot = host->LifeSlot();
        s->hostGeneration = host->LifeGeneration();
    }
    const RoutineHandle handle(s, s->serial);
    Step(s);
    return handle.IsRunning() ? handle : RoutineHandle();
}

void RoutineScheduler::Enqueue(RoutineState* s) {
    s->waitStart = now;
    (s->waitKind == WaitInstruction::Kind::FixedStep ? fixedAppended : frameAppended).push_back({s, s->serial});
}

// Runs steps of s until it waits on something that is not over yet, finishes, or is stopped.
// Most steps end in a plain wait (a frame, a fixed step, seconds): that case is handled here
// in a few instructions; everything else goes on in AfterResume.
void RoutineScheduler::Step(RoutineState* s) {
    using Kind = WaitInstruction::Kind;
    s->busy = true;
    PictureActivity::Note();
    s->coroutine.resume();
    const auto& promise = s->coroutine.promise();
    if (!promise.exception && !s->stopRequested && !s->coroutine.done()) [[likely]] {
        const Kind kind = promise.pending.GetKind();
        if (kind == Kind::NextFrame || kind == Kind::FixedStep || kind == Kind::Seconds) {
            s->waitKind = kind;
            s->waitSeconds = promise.pending.GetSeconds();
            s->busy = false;
            return Enqueue(s);
        }
    }
    AfterResume(s);
}

// What follows a resume in the general case: errors, stops, the end, and the waits on other
// routines and conditions, which may go on at once with further steps.
void RoutineScheduler::AfterResume(RoutineState* s) {
    using Kind = WaitInstruction::Kind;
    for (;;) {
        auto& promise = s->coroutine.promise();
        if (promise.exception) {
            std::exception_ptr e = std::exchange(promise.exception, nullptr);
            Finish(s, true);
            std::rethrow_exception(e);
        }
        if (s->stopRequested) return Finish(s, true);
        if (s->coroutine.done()) return Finish(s, false);

        // Read the instruction where it lies: plain waits hold nothing to move out.
        WaitInstruction& wait = promise.pending;
        s->waitKind = wait.GetKind();
        switch (wait.GetKind()) {
            case Kind::NextFrame:
            case Kind::FixedStep:
                s->busy = false;
                return Enqueue(s);
            case Kind::Seconds:
                s->waitSeconds = wait.GetSeconds();
                s->busy = false;
                return Enqueue(s);
            case Kind::Condition: {
                auto condition = wait.TakeCondition();
                if (!condition || !condition->StillWaiting()) {
                    if (s->stopRequested) return Finish(s, true);
                    break;
                }
                if (s->stopRequested) return Finish(s, true);
                s->condition = std::move(condition);
                s->busy = false;
                return Enqueue(s);
            }
            case Kind::RoutineEnd: {
                const RoutineHandle target = wait.GetHandle();
                if (!target.IsRunning()) break;  // already over: go on at once
                target.State()->waiters.push_back({s, s->serial});
                s->awaited = target.State();
                s->ownsAwaited = false;
                s->busy = false;
                return;
            }
            case Kind::NestedRoutine: {
                const RoutineHandle child = Start(wait.TakeNested(), s->host);
                if (s->stopRequested) {
                    if (child.IsRunning()) StopState(child.State());
                    return Finish(s, true);
                }
                if (!child.IsRunning()) break;
                child.State()->waiters.push_back({s, s->serial});
                s->awaited = child.State();
                s->ownsAwaited = true;
                s->busy = false;
                return;
            }
        }
        s->coroutine.resume();
    }
}

// Ends s. Waiters resume at once after a normal end; after a stop they resume next frame.
void RoutineScheduler::Finish(RoutineState* s, bool stopped) {
    std::vector<RoutineHandle> waiters = std::move(s->waiters);
    s->waiters.clear();
    s->condition.reset();
    if (s->host) --s->host->hostedRoutines;
    s->host = nullptr;
    s->live = false;
    ++s->serial;
    s->awaited = nullptr;
    s->nextFree = freeList;
    freeList = s;
    --liveCount;
    // Destroy the frame last: its locals' destructors may call back into the scheduler.
    auto frame = std::exchange(s->coroutine, {});
    frame.destroy();

    for (const RoutineHandle& w : waiters) {
        if (!w.IsRunning()) continue;
        RoutineState* ws = w.State();
        ws->awaited = nullptr;
        ws->ownsAwaited = false;
        if (stopped) {
            ws->waitKind = WaitInstruction::Kind::NextFrame;
            Enqueue(ws);
        } else {
            Step(ws);
        }
    }
}

void RoutineScheduler::Detach(RoutineState* s) {
    RoutineState* target = s->awaited;
    if (!target) return;
    auto& list = target->waiters;
    list.erase(std::remove_if(list.begin(), list.end(), [s](const RoutineHandle& h) { return h.State() == s; }),
               list.end());
    const bool owned = s->ownsAwaited;
    s->awaited = nullptr;
    s->ownsAwaited = false;
    if (owned && target->live) StopState(target);
}

void RoutineScheduler::StopState(RoutineState* s) {
    if (!s->live) return;
    if (s->busy) {
        s->stopRequested = true;
        return;
    }
    Detach(s);
    Finish(s, true);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.Empty()) throw std::invalid_argument("cannot stop a routine through an empty handle");
    if (shuttingDown || !handle.IsRunning()) return;
    StopState(handle.State());
}

void RoutineScheduler::StopAll(const Component* host) {
    if (shuttingDown || !host || host->hostedRoutines == 0) return;
    for (size_t i = 0; i < stateCount; ++i) {
        RoutineState* s = &blocks[i / kBlockSize][i % kBlockSize];
        if (s->live && s->host == host) StopState(s);
    }
}

// Waits begun so far join the queue behind the older ones; waits begun later go to `appended`
// and are not looked at until the next merge. Both vectors keep their room, so steady play
// allocates nothing here.
void RoutineScheduler::Merge(std::vector<Queued>& queue, std::vector<Queued>& appended) {
    if (queue.empty()) {
        queue.swap(appended);
    } else {
        queue.insert(queue.end(), appended.begin(), appended.end());
        appended.clear();
    }
}

void RoutineScheduler::ResumeQueue(std::vector<Queued>& queue) {

    // Destroying a host stops its routines (they read as not Valid from then on), so a host
    // found alive once stays alive for the routines of it that are still valid in this pass.
    const Component* liveHost = nullptr;
    size_t kept = 0;
    const size_t count = queue.size();
    for (size_t i = 0; i < count; ++i) {
        const Queued q = queue[i];
        if (!Valid(q)) continue;
        RoutineState* s = q.state;
        if (s->host && s->host != liveHost) {
            if (!Object::IsAlive(s->hostSlot, s->hostGeneration)) {
                s->host = nullptr;  // gone: nothing to uncount
                Finish(s, true);
                continue;
            }
            liveHost = s->host;
        }
        bool over = true;
        if (s->waitKind == WaitInstruction::Kind::Seconds) {
            over = now - s->waitStart >= static_cast<double>(s->waitSeconds);
        } else if (s->waitKind == WaitInstruction::Kind::Condition) {
            over = !s->condition->StillWaiting();
            if (!Valid(q)) continue;  // the condition's code stopped it
            if (over) s->condition.reset();
        }
        if (!over) {
            queue[kept++] = q;
            continue;
        }
        try {
            Step(s);
        } catch (...) {
            // Keep the routines not yet visited waiting, in order, then let the error out.
            for (size_t j = i + 1; j < count; ++j) queue[kept++] = queue[j];
            queue.resize(kept);
            throw;
        }
    }
    // Entries at [count, size) cannot exist: new waits went to `appended`.
    queue.resize(kept);
}

void RoutineScheduler::BeginFrame(double t) {
    now = t;
    Merge(frameQueue, frameAppended);
}

void RoutineScheduler::ResumeFrame(double t) {
    now = t;  // fixed steps in between ran on their own clock
    ResumeQueue(frameQueue);
}

void RoutineScheduler::ResumeFixedStep(double t) {
    now = t;
    Merge(fixedQueue, fixedAppended);
    ResumeQueue(fixedQueue);
}

}  // namespace Engine

#include "engine/routine_scheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/component.h"
#include "engine/on_unwind.h"
#include "engine/picture_activity.h"
#include "engine/programmer_error.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace Engine {
namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
constexpr float kSteadyPace = 1.0f;

Vec3 ReadPosition(const Transform& t, bool local) { return local ? t.LocalPosition() : t.Position(); }

void WritePosition(Transform& t, bool local, Vec3 p) {
    if (local) {
        t.SetLocalPosition(p);
    } else {
        t.SetPosition(p);
    }
}

// Exact at both ends: k = 1 gives `to`, not a rounding step off.
float Lerp(float from, float to, float k) { return from * (1 - k) + to * k; }

}  // namespace

// One frame of motion: tween time grows by the frame delta times the pace read now, and the
// transform gets the interpolation at the new k.
inline void RoutineScheduler::Advance(TweenStep& r, float dt, const Curve& curve) {
    r.elapsed = std::min(r.time, r.elapsed + dt * *r.pace);
    float k = r.elapsed / r.time;
    if (r.curved) [[unlikely]]
        k = curve.Evaluate(k);
    k = k < 0 ? 0 : (k > 1 ? 1 : k);
    Transform& tr = *r.transform;
    if (r.element == PositionTween::kWholePosition) [[likely]] {
        WritePosition(
            tr, r.local,
            Vec3(Lerp(r.start.x, r.target.x, k), Lerp(r.start.y, r.target.y, k), Lerp(r.start.z, r.target.z, k)));
    } else {
        // Only the own coordinate changes: the other two stay exactly as other code set them.
        Vec3 p = ReadPosition(tr, r.local);
        p[r.element] = Lerp(r.start[r.element], r.target[r.element], k);
        WritePosition(tr, r.local, p);
    }
}

bool RoutineHandle::IsRunning() const { return state && state->live && state->serial == serial; }

RoutineScheduler::~RoutineScheduler() { Shutdown(); }

void RoutineScheduler::Shutdown() {
    shuttingDown = true;
    for (size_t i = 0; i < stateCount; ++i) {
        RoutineState* s = &blocks[i / kBlockSize][i % kBlockSize];
        if (!s->live) continue;
        s->live = false;
        if (auto c = std::exchange(s->coroutine, {})) c.destroy();
    }
    // Tweens' completion actions may hold what the frames held; they go now too.
    tweenQueue.clear();
    tweenAppended.clear();
    tweenSlots.clear();
    tweenCurves.clear();
    liveTweens = 0;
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
    s->tween = RoutineState::kNoTween;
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
    (s->waitKind == WaitInstruction::Kind::FixedStep ? fixedAppended : frameAppended)
        .push_back({s, s->serial, ++waitOrder});
}

// The tween's step record, with its first motion made as a routine's first step would make it
// inside its start call.
void RoutineScheduler::QueueFirstStep(uint32_t slot, PositionTween& tween) {
    Transform* tr = tween.transform;
    // Filled where it lies: a step built aside and copied in would stall on its own stores.
    TweenStep& step = tweenAppended.emplace_back();
    step.transform = tr;
    step.pace = tween.pace ? tween.pace : &kSteadyPace;
    step.slot = slot;
    step.stamp = tweenStamps[slot];
    step.transformSlot = tr->LifeSlot();
    step.transformGeneration = tr->LifeGeneration();
    step.start = ReadPosition(*tr, tween.local);
    step.target = tween.target;
    step.elapsed = 0;
    step.time = tween.time;
    step.element = static_cast<int8_t>(tween.element);
    step.local = tween.local;
    step.curved = !tween.curve.Empty();
    if (step.curved) tweenCurves[slot] = std::move(tween.curve);
    PictureActivity::Note();
    Advance(step, Time::DeltaTime(), tweenCurves[slot]);
    step.order = ++waitOrder;
}

// Takes over the state and slot of a running tween for a new one, when stopping the old one
// would run no code: it has no completion action to destroy, no waiters to wake, it is not in
// its own step, and its pace is held elsewhere too. The old handle reads as stopped, as after
// Stop and StartTween, which would hand the new tween the same state anyway.
RoutineHandle RoutineScheduler::ReplaceTween(RoutineHandle old, PositionTween&& tween, Component* host) {
    if (shuttingDown || !tween.transform || tween.time <= 0 || !old.IsRunning()) return {};
    RoutineState* s = old.State();
    if (s->tween == RoutineState::kNoTween || s->busy || s->host != host || !s->waiters.empty()) return {};
    TweenSlot& extras = tweenSlots[s->tween];
    if (extras.postExecute || extras.paceOwner.use_count() == 1) return {};
    ++s->serial;
    ++tweenStamps[s->tween];
    s->waitStart = now;
    extras.postExecute = std::move(tween.postExecute);
    extras.paceOwner = std::move(tween.paceOwner);
    QueueFirstStep(s->tween, tween);
    return RoutineHandle(s, s->serial);
}

RoutineHandle RoutineScheduler::StartTween(PositionTween&& tween, Component* host) {
    Transform* tr = tween.transform;
    if (!tr || shuttingDown) return {};
    if (tween.time <= 0) {
        Vec3 p = tween.target;
        if (tween.element != PositionTween::kWholePosition) {
            p = ReadPosition(*tr, tween.local);
            p[tween.element] = tween.target[tween.element];
        }
        WritePosition(*tr, tween.local, p);
        if (tween.postExecute) tween.postExecute();
        return {};
    }

    uint32_t slot = freeTweenSlot;
    if (slot != RoutineState::kNoTween) {
        freeTweenSlot = tweenSlots[slot].nextFree;
    } else {
        slot = static_cast<uint32_t>(tweenSlots.size());
        tweenSlots.emplace_back();
        tweenCurves.emplace_back();
        tweenStamps.push_back(0);
    }
    QueueFirstStep(slot, tween);

    RoutineState* s = Allocate();
    s->coroutine = {};
    s->host = host;
    if (host) {
        ++host->hostedRoutines;
        s->hostSlot = host->LifeSlot();
        s->hostGeneration = host->LifeGeneration();
    }
    s->tween = slot;
    s->waitKind = WaitInstruction::Kind::NextFrame;
    s->waitStart = now;
    ++liveTweens;

    TweenSlot& extras = tweenSlots[slot];
    extras.state = s;
    extras.postExecute = std::move(tween.postExecute);
    extras.paceOwner = std::move(tween.paceOwner);
    return RoutineHandle(s, s->serial);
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
    if (!promise.Threw() && !s->stopRequested && !s->coroutine.done()) [[likely]] {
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
#if defined(__cpp_exceptions)
        if (promise.exception) {
            std::exception_ptr e = std::exchange(promise.exception, nullptr);
            Finish(s, true);
            std::rethrow_exception(e);
        }
#endif
        if (s->stopRequested) return Finish(s, true);
        if (s->coroutine.done()) return Finish(s, false);

        // Read the instruction where it lies: plain waits hold nothing to move out.
        WaitInstruction& wait = promise.pending;
        s->waitKind = wait.GetKind();
        switch (wait.GetKind()) {
        case Kind::NextFrame:
        case Kind::FixedStep: s->busy = false; return Enqueue(s);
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
    const size_t base = waking.size();
    waking.insert(waking.end(), s->waiters.begin(), s->waiters.end());
    const size_t end = waking.size();
    s->waiters.clear();
    s->condition.reset();
    // A host destroyed without a stop (scene teardown) has nothing left to uncount.
    if (s->host && Object::IsAlive(s->hostSlot, s->hostGeneration)) --s->host->hostedRoutines;
    s->host = nullptr;
    s->live = false;
    ++s->serial;
    s->awaited = nullptr;
    s->nextFree = freeList;
    freeList = s;
    --liveCount;
    // Destroy the frame (or the tween's completion action) last: its destructors may call back
    // into the scheduler.
    if (s->tween != RoutineState::kNoTween) {
        ReleaseTween(s);
    } else {
        auto frame = std::exchange(s->coroutine, {});
        frame.destroy();
    }

    struct Unwind {
        std::vector<RoutineHandle>& list;
        size_t base;
        ~Unwind() { list.resize(base); }
    } unwind{waking, base};
    for (size_t i = base; i < end; ++i) {
        const RoutineHandle w = waking[i];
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

// Frees the tween's slot; its steps still in the lists read as gone from now on.
void RoutineScheduler::ReleaseTween(RoutineState* s) {
    const uint32_t slot = std::exchange(s->tween, RoutineState::kNoTween);
    --liveTweens;
    ++tweenStamps[slot];
    TweenSlot& extras = tweenSlots[slot];
    extras.state = nullptr;
    // Destroyed on the way out, after the slot is back: their destructors may start tweens.
    const Engine::Callback<void()> postExecute = std::exchange(extras.postExecute, nullptr);
    const std::shared_ptr<const void> pace = std::move(extras.paceOwner);
    extras.nextFree = freeTweenSlot;
    freeTweenSlot = slot;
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
    if (handle.Empty()) Engine::ProgrammerError<std::invalid_argument>("cannot stop a routine through an empty handle");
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

// The same for tweens, but tweens that stepped in the last pass stay where they were in the
// queue, with their new wait numbers, while tweens started during it went to `appended`: the two
// may interleave and are merged by number.
void RoutineScheduler::MergeTweens() {
    if (tweenAppended.empty()) return;
    if (tweenQueue.empty()) {
        tweenQueue.swap(tweenAppended);
    } else if (tweenQueue.back().order < tweenAppended.front().order) {
        tweenQueue.insert(tweenQueue.end(), tweenAppended.begin(), tweenAppended.end());
        tweenAppended.clear();
    } else {
        tweenMerged.clear();
        std::merge(tweenQueue.begin(), tweenQueue.end(), tweenAppended.begin(), tweenAppended.end(),
                   std::back_inserter(tweenMerged),
                   [](const TweenStep& a, const TweenStep& b) { return a.order < b.order; });
        tweenQueue.swap(tweenMerged);
        tweenAppended.clear();
    }
}

// Moves the entries not visited behind the kept ones. Entries at [count, size) cannot exist:
// new waits went to the appended lists.
template <class Entry>
void RoutineScheduler::Close(std::vector<Entry>& list, const Cursor& at) {
    size_t kept = at.kept;
    for (size_t i = at.next; i < at.count; ++i) list[kept++] = list[i];
    list.resize(kept);
}

// Resumes the routines of queue from at.next on whose waits began before `until`.
void RoutineScheduler::ResumeRoutines(std::vector<Queued>& queue, Cursor& at, uint64_t until) {
    // Destroying a host stops its routines (they read as not Valid from then on), so a host
    // found alive once stays alive for the routines of it that are still valid in this pass.
    const Component* liveHost = nullptr;
    while (at.next < at.count && queue[at.next].order < until) {
        const Queued q = queue[at.next++];
        if (!Valid(q)) continue;
        RoutineState* s = q.state;
        if (s->host && s->host != liveHost) {
            if (!Object::IsAlive(s->hostSlot, s->hostGeneration)) {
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
            queue[at.kept++] = q;
            continue;
        }
        Step(s);  // if it throws, the caller keeps what is not visited yet
    }
}

// Steps the tweens from at.next on whose waits began before `until`. A step that goes on keeps
// its place, compacted towards the front, with a new wait number; only the ends run code of
// others, so the cursor and the counter live in registers between them.
void RoutineScheduler::StepTweens(Cursor& at, uint64_t until) {
    // Every tween in the pass moves its transform or ends; once per pass is enough to say so.
    if (at.next < at.count) PictureActivity::Note();
    const float dt = Time::DeltaTime();
    TweenStep* const steps = tweenQueue.data();  // nothing joins this list during the pass
    const uint32_t* stamps = tweenStamps.data();
    const Curve* curves = tweenCurves.data();
    size_t next = at.next;
    size_t kept = at.kept;
    uint64_t order = waitOrder;
    for (; next < at.count; ++next) {
        TweenStep& r = steps[next];
        if (r.order >= until) break;
        if (stamps[r.slot] != r.stamp) continue;  // stopped
        const bool gone = !Object::IsAlive(r.transformSlot, r.transformGeneration);
        if (gone || r.elapsed >= r.time) [[unlikely]] {
            at.next = next + 1;
            at.kept = kept;
            waitOrder = order;
            EndTween(r, !gone);  // a transform that is gone ends quietly: no snap, no action
            order = waitOrder;
            // The code that ran may have started tweens, and with them moved these lists.
            stamps = tweenStamps.data();
            curves = tweenCurves.data();
            continue;
        }
        Advance(r, dt, curves[r.slot]);
        r.order = ++order;
        // Copying a step onto itself would stall on the stores just made to it.
        if (kept != next) steps[kept] = r;
        ++kept;
    }
    at.next = next;
    at.kept = kept;
    waitOrder = order;
}

// The last step of a tween: the snap, the completion action, the end and its waiters. The action
// runs while the tween still counts as running, as inside a routine's step: if it stops the tween
// (by starting another of its kind on its transform, say), the end counts as a stop.
void RoutineScheduler::EndTween(TweenStep r, bool completed) {
    RoutineState* s = tweenSlots[r.slot].state;
    if (!completed) return Finish(s, false);
    if (r.element == PositionTween::kWholePosition) WritePosition(*r.transform, r.local, r.target);
    // Called from a local: starting tweens inside the action may move the slots.
    Engine::Callback<void()> action = std::move(tweenSlots[r.slot].postExecute);
    s->busy = true;
    {
        OnUnwind stopped([&] {
            s->busy = false;
            tweenSlots[r.slot].postExecute = std::move(action);
            Finish(s, true);
        });
        if (action) action();
        stopped.Dismiss();
    }
    s->busy = false;
    // Back into the slot, so that it is destroyed where a routine's frame would be.
    tweenSlots[r.slot].postExecute = std::move(action);
    Finish(s, s->stopRequested);
}

void RoutineScheduler::BeginFrame(double t) {
    now = t;
    Merge(frameQueue, frameAppended);
    MergeTweens();
}

void RoutineScheduler::ResumeFrame(double t) {
    now = t;  // fixed steps in between ran on their own clock
    Cursor routines{0, 0, frameQueue.size()};
    Cursor tweens{0, 0, tweenQueue.size()};
    {
        // An error out of a step keeps what was not visited waiting, in order.
        OnUnwind keepWaiting([&] {
            Close(frameQueue, routines);
            Close(tweenQueue, tweens);
        });
        for (;;) {
            const uint64_t nextRoutine = routines.next < routines.count ? frameQueue[routines.next].order : kNever;
            const uint64_t nextTween = tweens.next < tweens.count ? tweenQueue[tweens.next].order : kNever;
            if (nextTween < nextRoutine) {
                StepTweens(tweens, nextRoutine);
            } else if (nextRoutine != kNever) {
                ResumeRoutines(frameQueue, routines, nextTween);
            } else {
                break;
            }
        }
        keepWaiting.Dismiss();
    }
    Close(frameQueue, routines);
    Close(tweenQueue, tweens);
}

void RoutineScheduler::ResumeFixedStep(double t) {
    now = t;
    Merge(fixedQueue, fixedAppended);
    Cursor routines{0, 0, fixedQueue.size()};
    {
        OnUnwind keepWaiting([&] { Close(fixedQueue, routines); });
        ResumeRoutines(fixedQueue, routines, kNever);
        keepWaiting.Dismiss();
    }
    Close(fixedQueue, routines);
}

}  // namespace Engine

#pragma once
// Runs a list of steps one after another as one routine, once or over and over, and tells its
// subscribers when the run is over. Each step is made when its turn comes by a function added
// beforehand: one that returns a wait (typically a tween's handle), one that returns a routine
// (run nested and waited for; none skips the step), or a plain action (no time at all).
//
// A chain is held by std::shared_ptr: a run holds its chain until the run is over, so an owner
// may let a chain go right after starting it. Step functions must not hold their own chain by
// shared_ptr (that would keep it alive for ever); capture a weak_ptr or a plain pointer.
//
// Decided here:
// - A run that was stopped or replaced (by StopCoroutine, Dispose or a new Start, from outside
//   or from one of its own steps) calls no step function again and raises nothing more. It ends
//   at once, dropping the wait or routine that the stopping step returned, with one exception: a
//   stop from a step that runs inside Start/StartLooped itself (before the start has the run's
//   handle to stop it by) leaves that run to wait out what the step returned, a nested routine
//   included, and only then end. A run replaced by a new Start from inside its first step drops
//   it, so that only the new run goes on. Either way IsRunning reads false once the stop is done
//   and each subscriber of the run hears Stopped once; one that subscribes after the stop waits
//   for a later run.
// - Stopped is emptied before it is raised, so a callback that restarts the chain and
//   subscribes again hears of the end of that new run.
// - A looped chain without steps throws std::logic_error inside StartLooped.
// - A run whose routine its host stops (the host left play or was destroyed) ends silently:
//   IsRunning turns false and the run's Stopped subscribers are dropped without a call, as that
//   happens inside the engine's teardown of the routine. A host that no longer exists when a
//   run starts is replaced by the global host.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace Utilities {

class ChainCoroutine final : public Engine::WaitCondition, public std::enable_shared_from_this<ChainCoroutine> {
public:
    // One step as the run sees it: the wait that follows it, or nothing to go on at once.
    using StepFunction = Engine::Callback<std::optional<Engine::WaitInstruction>()>;

    // Without a host (or with one that no longer exists) the chain runs on the global host.
    static std::shared_ptr<ChainCoroutine> Create(Engine::Component* host = nullptr);

    // Adds a step made from f: f returning nothing is an action step, f returning a Routine a
    // nested step, and f returning anything a WaitInstruction takes (a RoutineHandle, say) a
    // step that waits for it once.
    template <class F>
    void Add(F f) {
        using Result = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<Result>) {
            AddAction(Engine::Callback<void()>(std::move(f)));
        } else if constexpr (std::is_same_v<std::decay_t<Result>, Engine::Routine>) {
            AddRoutineStep(Engine::Callback<Engine::Routine()>(std::move(f)));
        } else {
            AddWaitStep(Engine::Callback<Engine::WaitInstruction()>(std::move(f)));
        }
    }

    void Start() { Begin(false); }
    void StartLooped() { Begin(true); }
    void StopCoroutine();
    void Dispose() { StopCoroutine(); }

    bool IsRunning() const { return isRunning; }
    bool StillWaiting() const override { return isRunning; }
    // Raised once when a run is over, then emptied: subscriptions last one run.
    Engine::Event<>& Stopped() { return stopped; }

    auto begin() const { return coroutineFunc.begin(); }
    auto end() const { return coroutineFunc.end(); }
    size_t StepCount() const { return coroutineFunc.size(); }

private:
    // An owner typically subscribes to Stopped once a run: room for that is made with the chain.
    explicit ChainCoroutine(Engine::Component* host) : host(host) {
        stopped.Reserve(1);
        stoppedRaising.Reserve(1);
    }

    void AddWaitStep(Engine::Callback<Engine::WaitInstruction()> step);
    void AddRoutineStep(Engine::Callback<Engine::Routine()> step);
    void AddAction(Engine::Callback<void()> action);
    void Begin(bool looped);
    bool IsCurrentRun(uint64_t run) const { return isRunning && currentRun == run; }
    // The run was stopped, not replaced, before the Start that began it returned.
    bool StoppedWhileStarting(uint64_t run) const { return !isRunning && currentRun == run && startingRun == run; }
    void RaiseStopped();
    static Engine::Routine ChainExecute(std::shared_ptr<ChainCoroutine> self, bool looped, uint64_t run);
    struct RunGuard;

    Engine::Ref<Engine::Component> host;
    // A deque, so that a step added while a step function runs does not move the running one.
    std::deque<StepFunction> coroutineFunc;
    Engine::RoutineHandle chainRoutine;
    Engine::Ref<Engine::Component> runHost;  // the host chainRoutine runs on
    Engine::Event<> stopped;
    Engine::Event<> stoppedRaising;
    bool isRunning = false;
    uint64_t currentRun = 0;
    // The run whose Start has not returned yet, or 0.
    uint64_t startingRun = 0;
};

}  // namespace Utilities

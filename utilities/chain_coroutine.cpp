#include "utilities/chain_coroutine.h"

#include <stdexcept>

#include "engine/programmer_error.h"
#include "utilities/coroutine_utils.h"

namespace Utilities {

using Engine::WaitInstruction;

std::shared_ptr<ChainCoroutine> ChainCoroutine::Create(Engine::Component* host) {
    return std::shared_ptr<ChainCoroutine>(new ChainCoroutine(host));
}

void ChainCoroutine::AddWaitStep(Engine::Callback<WaitInstruction()> step) {
    coroutineFunc.push_back([step = std::move(step)]() -> std::optional<WaitInstruction> { return step(); });
}

void ChainCoroutine::AddRoutineStep(Engine::Callback<Engine::Routine()> step) {
    coroutineFunc.push_back([step = std::move(step)]() -> std::optional<WaitInstruction> {
        Engine::Routine routine = step();
        if (!routine) return std::nullopt;
        return WaitInstruction::Nested(std::move(routine));
    });
}

void ChainCoroutine::AddAction(Engine::Callback<void()> action) {
    coroutineFunc.push_back([action = std::move(action)]() -> std::optional<WaitInstruction> {
        if (action) action();
        return std::nullopt;
    });
}

void ChainCoroutine::Begin(bool looped) {
    const std::shared_ptr<ChainCoroutine> self = shared_from_this();
    if (isRunning) StopCoroutine();
    isRunning = true;
    const uint64_t run = ++currentRun;
    Engine::Component* runOn = host.Get();
    if (!runOn) runOn = &CoroutineUtils::CoroutineHandler();
    startingRun = run;
    const Engine::RoutineHandle handle = runOn->StartRoutine(ChainExecute(self, looped, run));
    // A step that restarted the chain inside this call already stored the newer run's handle.
    if (currentRun != run) return;
    startingRun = 0;
    chainRoutine = handle;
    runHost = runOn;
}

void ChainCoroutine::StopCoroutine() {
    if (!isRunning) return;
    // Stopping the run drops the run's hold on this chain; keep it alive until the raise is done.
    const std::shared_ptr<ChainCoroutine> self = shared_from_this();
    isRunning = false;
    if (!chainRoutine.Empty()) {
        if (Engine::Component* h = runHost.Get()) h->StopRoutine(chainRoutine);
    }
    RaiseStopped();
}

void ChainCoroutine::RaiseStopped() {
    if (!stopped.HasSubscribers()) return;
    // The subscribers hear it once: they move to a spare event first, so that those who subscribe
    // again while it is raised wait for the next stop. Swapping keeps both events' storage, so a
    // chain that stops on every move allocates nothing for it.
    stoppedRaising.SwapSubscribers(stopped);
    stoppedRaising.Raise();
    stoppedRaising.Clear();
}

// Ends the chain's run when its routine is torn down from outside (its host left play, was
// destroyed, or the scene is going away): the chain then reads as stopped. Its subscribers are
// dropped unheard, as this runs while the engine tears the routine down, where game code must
// not run.
struct ChainCoroutine::RunGuard {
    ChainCoroutine& chain;
    uint64_t run;
    ~RunGuard() {
        if (!chain.IsCurrentRun(run)) return;
        chain.isRunning = false;
        chain.stopped.Clear();
    }
};

Engine::Routine ChainCoroutine::ChainExecute(std::shared_ptr<ChainCoroutine> self, bool looped, uint64_t run) {
    const RunGuard guard{*self, run};
    size_t index = 0;
    for (;;) {
        // A stopped or replaced run has told its subscribers already: it just ends.
        if (!self->IsCurrentRun(run)) co_return;
        if (index >= self->coroutineFunc.size()) {
            if (!looped) break;
            if (self->coroutineFunc.empty()) {
                self->isRunning = false;
                Engine::ProgrammerError<std::logic_error>("a looped chain needs at least one step");
            }
            index = 0;
        }
        std::optional<WaitInstruction> wait = self->coroutineFunc[index++]();
        if (!wait) continue;
        if (self->IsCurrentRun(run) || self->StoppedWhileStarting(run)) co_yield std::move(*wait);
    }
    self->isRunning = false;
    self->RaiseStopped();
}

}  // namespace Utilities

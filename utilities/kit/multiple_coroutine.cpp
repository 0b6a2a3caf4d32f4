#include "utilities/kit/multiple_coroutine.h"

#include <algorithm>

#include "utilities/coroutine_utils.h"

namespace Utilities {

using Engine::WaitInstruction;

std::shared_ptr<MultipleCoroutine> MultipleCoroutine::Create(Engine::Component* host) {
    return std::shared_ptr<MultipleCoroutine>(new MultipleCoroutine(host));
}

Engine::Component& MultipleCoroutine::Host() {
    if (Engine::Component* h = host.Get()) return *h;
    Engine::Component& global = CoroutineUtils::CoroutineHandler();
    host = &global;
    return global;
}

void MultipleCoroutine::StartRoutines(bool loop) {
    isRunning = true;
    infiniteLoop = loop;
    auto self = shared_from_this();
    const Engine::RoutineHandle run = Host().StartRoutine(loop ? LoopExecute(self) : ChainExecute(self));
    currentActiveRoutines.push_back(run);
}

void MultipleCoroutine::Dispose() {
    isRunning = false;
    StopAllHandles();
}

void MultipleCoroutine::StopAllHandles() {
    Engine::Component* h = host.Get();
    if (!h) return;  // the host's routines ended with it
    // Keep this group alive while its runs, which hold it, are being stopped.
    const auto self = shared_from_this();
    const std::vector<Engine::RoutineHandle> handles = currentActiveRoutines;
    for (const Engine::RoutineHandle& handle : handles) CoroutineUtils::StopCoroutineIfRunning(*h, handle);
}

void MultipleCoroutine::Forget(Engine::RoutineHandle handle) {
    auto it = std::find(currentActiveRoutines.begin(), currentActiveRoutines.end(), handle);
    if (it != currentActiveRoutines.end()) currentActiveRoutines.erase(it);
}

// A run torn down from outside (its host left play or was destroyed) while the group still
// runs leaves the group stopped, so that nothing waits on it for ever. Runs that end by
// themselves, or that the group stops, have already settled IsRunning.
struct MultipleCoroutine::RunGuard {
    MultipleCoroutine& group;
    bool settled = false;
    ~RunGuard() {
        if (!settled) group.isRunning = false;
    }
};

Engine::Routine MultipleCoroutine::ChainExecute(std::shared_ptr<MultipleCoroutine> self) {
    RunGuard guard{*self};
    size_t index = 0;
    while (index < self->ienimeratorFunc.size()) {
        Engine::Routine routine = self->ienimeratorFunc[index++]();
        if (!routine) continue;
        if (!self->isRunning) {
            guard.settled = true;
            co_return;
        }
        const Engine::RoutineHandle h = self->Host().StartRoutine(std::move(routine));
        self->currentActiveRoutines.push_back(h);
        co_yield WaitInstruction::RoutineEnd(h);  // an empty handle waits one frame
        self->Forget(h);
    }
    guard.settled = true;
    if (!self->infiniteLoop) {
        self->isRunning = false;
        self->StopAllHandles();
    }
}

Engine::Routine MultipleCoroutine::LoopExecute(std::shared_ptr<MultipleCoroutine> self) {
    const RunGuard guard{*self};  // an endless run never settles: it only ever ends from outside
    for (;;) {
        const Engine::RoutineHandle h = self->Host().StartRoutine(ChainExecute(self));
        self->currentActiveRoutines.push_back(h);
        co_yield WaitInstruction::RoutineEnd(h);
        self->Forget(h);
    }
}

}  // namespace Utilities

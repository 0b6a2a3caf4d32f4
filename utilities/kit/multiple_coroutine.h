#pragma once
// A group of routines run one after another, each as a routine of its own on the group's host,
// once or over and over. The group keeps the handles of everything it started so that the whole
// group can be stopped at once; unlike a chain it has no stop event.
//
// Held by std::shared_ptr: the group's runs hold it until they are over. A non-endless pass
// that reaches its end stops everything the group still runs, other passes included.
//
// Decided here:
// - A pass that finds the group stopped after calling one of its functions (the function
//   disposed the group) drops the routine it got unrun and ends.
// - A run that its host tears down (the host left play or was destroyed) leaves the group
//   stopped: IsRunning turns false, so nothing waits on the group for ever.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace Utilities {

class MultipleCoroutine final : public Engine::WaitCondition, public std::enable_shared_from_this<MultipleCoroutine> {
public:
    using RoutineFunction = std::function<Engine::Routine()>;

    // Without a host (or with one that no longer exists) the group runs on the global host.
    static std::shared_ptr<MultipleCoroutine> Create(Engine::Component* host = nullptr);

    void Add(RoutineFunction function) { ienimeratorFunc.push_back(std::move(function)); }
    // Starts a run beside any run already in progress: once through the functions, or for ever.
    void StartRoutines(bool loop);
    void Dispose();

    bool IsRunning() const { return isRunning; }
    bool StillWaiting() const override { return isRunning; }

    auto begin() const { return ienimeratorFunc.begin(); }
    auto end() const { return ienimeratorFunc.end(); }

private:
    explicit MultipleCoroutine(Engine::Component* host) : host(host) {}

    Engine::Component& Host();
    void StopAllHandles();
    void Forget(Engine::RoutineHandle handle);
    static Engine::Routine ChainExecute(std::shared_ptr<MultipleCoroutine> self);
    static Engine::Routine LoopExecute(std::shared_ptr<MultipleCoroutine> self);
    struct RunGuard;

    Engine::Ref<Engine::Component> host;
    std::vector<Engine::RoutineHandle> currentActiveRoutines;
    // A deque, so that a function added while another runs does not move the running one.
    std::deque<RoutineFunction> ienimeratorFunc;
    bool isRunning = false;
    bool infiniteLoop = false;
};

}  // namespace Utilities

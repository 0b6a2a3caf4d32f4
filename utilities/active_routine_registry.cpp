#include "utilities/active_routine_registry.h"

#include <stdexcept>

#include "utilities/coroutine_utils.h"

namespace Utilities {

void ActiveRoutineRegistry::StopActiveCoroutines(Engine::InstanceId transformId, Utilities::CoroutineType kind) {
    endedAtStart.clear();
    auto it = entries.find({transformId, kind});
    if (it == entries.end()) return;
    std::vector<ActiveRoutine>& list = it->second;  // nodes are never erased: the reference holds
    while (!list.empty()) {
        const Engine::RoutineHandle handle = list.back().handle;
        list.pop_back();
        CoroutineUtils::Stop(handle);
    }
}

Engine::RoutineHandle ActiveRoutineRegistry::StartActiveCoroutine(Engine::InstanceId transformId,
                                                                  Utilities::CoroutineType kind,
                                                                  Engine::Routine routine) {
    StopActiveCoroutines(transformId, kind);
    const Engine::RoutineHandle handle = CoroutineUtils::Start(std::move(routine));
    const ActiveRoutine entry{handle, transformId, kind};
    if (handle.Empty()) {
        endedAtStart.push_back(entry);
    } else {
        entries[{transformId, kind}].push_back(entry);
    }
    return handle;
}

void ActiveRoutineRegistry::StopCoroutine(Engine::InstanceId transformId, Engine::RoutineHandle handle) {
    for (int32_t k = 0; k < kCoroutineTypeCount; ++k) {
        auto it = entries.find({transformId, static_cast<Utilities::CoroutineType>(k)});
        if (it == entries.end()) continue;
        std::vector<ActiveRoutine>& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e) {
            if (e->handle != handle) continue;
            list.erase(e);
            CoroutineUtils::StopCoroutine(handle);
            return;
        }
    }
    for (auto e = endedAtStart.begin(); e != endedAtStart.end(); ++e) {
        if (e->transformInstanceId != transformId || e->handle != handle) continue;
        endedAtStart.erase(e);
        CoroutineUtils::StopCoroutine(handle);  // an empty handle: an error of use, and it throws
        return;
    }
    throw std::invalid_argument("no registered tween with that handle runs on that transform");
}

void ActiveRoutineRegistry::StopAllTransformCoroutines(Engine::InstanceId transformId) {
    std::erase_if(endedAtStart, [transformId](const ActiveRoutine& e) { return e.transformInstanceId == transformId; });
    for (int32_t k = 0; k < kCoroutineTypeCount; ++k) {
        auto it = entries.find({transformId, static_cast<Utilities::CoroutineType>(k)});
        if (it == entries.end()) continue;
        std::vector<ActiveRoutine>& list = it->second;
        while (!list.empty()) {
            const Engine::RoutineHandle handle = list.back().handle;
            list.pop_back();
            CoroutineUtils::Stop(handle);
        }
    }
}

std::vector<ActiveRoutine> ActiveRoutineRegistry::EntriesOf(Engine::InstanceId transformId) const {
    std::vector<ActiveRoutine> out;
    for (int32_t k = 0; k < kCoroutineTypeCount; ++k) {
        auto it = entries.find({transformId, static_cast<Utilities::CoroutineType>(k)});
        if (it != entries.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    for (const ActiveRoutine& e : endedAtStart) {
        if (e.transformInstanceId == transformId) out.push_back(e);
    }
    return out;
}

}  // namespace Utilities

#pragma once
// Which tween runs on which transform for which kind of change, so that a new tween replaces the
// one of the same kind still running on the same transform and all tweens of a transform can be
// stopped at once.
//
// Entries are indexed by (transform instance id, kind), so starting a tween costs one lookup
// however many tweens run. An entry stays after its tween ended by itself until a tween of the
// same kind on the same transform replaces it or the transform's tweens are stopped; entries of
// destroyed transforms stay too (instance ids are never reused, so nothing reaches them again).
// Entries whose handle is empty (the tween ended inside its start call) are kept on a short side
// list that the next start of any tween clears.
//
// Stopping a routine can run code (its frame's locals are destroyed), so the registry takes an
// entry out before it stops the entry's routine and never holds an iterator across a stop.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "utilities/active_routine.h"

namespace Utilities {

class ActiveRoutineRegistry {
public:
    // Stops the tween of that kind on that transform and drops the entries with empty handles,
    // then starts the routine on the global host and records it (also when its handle is empty).
    Engine::RoutineHandle StartActiveCoroutine(Engine::InstanceId transformId, Utilities::CoroutineType kind,
                                               Engine::Routine routine);
    void StopActiveCoroutines(Engine::InstanceId transformId, Utilities::CoroutineType kind);
    // Stops the registered tween with that handle on that transform; throws std::invalid_argument
    // when there is no such entry (and for an empty handle, which cannot be stopped).
    void StopCoroutine(Engine::InstanceId transformId, Engine::RoutineHandle handle);
    // Stops every tween of the transform and removes all its entries.
    void StopAllTransformCoroutines(Engine::InstanceId transformId);

    // The transform's entries, for inspection.
    std::vector<ActiveRoutine> EntriesOf(Engine::InstanceId transformId) const;

private:
    struct Key {
        Engine::InstanceId transformId;
        Utilities::CoroutineType kind;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return std::hash<int64_t>()((static_cast<int64_t>(k.transformId) << 3) | static_cast<int64_t>(k.kind));
        }
    };

    // Nodes are never erased: their vectors keep their room, so replacing a tween allocates nothing.
    // A key usually holds one entry; more only when a tween starts another of its own kind on its
    // own transform inside its first step.
    std::unordered_map<Key, std::vector<ActiveRoutine>, KeyHash> entries;
    std::vector<ActiveRoutine> endedAtStart;
};

}  // namespace Utilities

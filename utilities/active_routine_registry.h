#pragma once
// Which tween runs on which transform for which kind of change, so that a new tween replaces the
// one of the same kind still running on the same transform and all tweens of a transform can be
// stopped at once.
//
// Entries are kept in a flat table by (transform instance id, kind), so starting a tween costs
// one probe, mostly within one cache line, however many tweens run. An entry stays after its
// tween ended by itself until a tween of the same kind on the same transform replaces it or the
// transform's tweens are stopped; entries of destroyed transforms stay too (instance ids are never
// reused, so nothing reaches them again). Entries whose handle is empty (the tween ended inside
// its start call) are kept on a short side list that the next start of any tween clears.
//
// Stopping a routine can run code (its frame's locals are destroyed), so the registry takes an
// entry out before it stops the entry's routine and never holds an iterator across a stop.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/position_tween.h"
#include "engine/routine.h"
#include "utilities/active_routine.h"

namespace Utilities {

class ActiveRoutineRegistry {
public:
    // Stops the tween of that kind on that transform and drops the entries with empty handles,
    // then starts the routine on the global host and records it (also when its handle is empty).
    Engine::RoutineHandle StartActiveCoroutine(Engine::InstanceId transformId, Utilities::CoroutineType kind,
                                               Engine::Routine routine);
    // The same for a position tween, which the scheduler steps without a coroutine.
    Engine::RoutineHandle StartActiveTween(Engine::InstanceId transformId, Utilities::CoroutineType kind,
                                           Engine::PositionTween&& tween);
    void StopActiveCoroutines(Engine::InstanceId transformId, Utilities::CoroutineType kind);
    // Stops the registered tween with that handle on that transform; throws std::invalid_argument
    // when there is no such entry (and for an empty handle, which cannot be stopped).
    void StopCoroutine(Engine::InstanceId transformId, Engine::RoutineHandle handle);
    // Stops every tween of the transform and removes all its entries.
    void StopAllTransformCoroutines(Engine::InstanceId transformId);

    // The transform's entries, for inspection.
    std::vector<ActiveRoutine> EntriesOf(Engine::InstanceId transformId) const;

private:
    // A key's first entry. Cells are never given up (one without a handle holds no entry), so
    // replacing a tween allocates nothing; the table grows only with new transforms.
    struct Cell {
        Engine::InstanceId transformId = 0;
        Utilities::CoroutineType kind = Utilities::CoroutineType::Position;
        bool used = false;
        Engine::RoutineHandle handle;
    };

    // The cell of the key, or cells.size() when the key has none.
    size_t IndexOf(Engine::InstanceId transformId, Utilities::CoroutineType kind) const;
    Cell* Find(Engine::InstanceId transformId, Utilities::CoroutineType kind);
    Cell& FindOrAdd(Engine::InstanceId transformId, Utilities::CoroutineType kind);
    size_t Home(Engine::InstanceId transformId, Utilities::CoroutineType kind) const;
    void Grow();
    // Takes out and stops every entry of the key, the latest first.
    void StopKey(Engine::InstanceId transformId, Utilities::CoroutineType kind);
    Engine::RoutineHandle Record(Engine::InstanceId transformId, Utilities::CoroutineType kind,
                                 Engine::RoutineHandle handle);

    std::vector<Cell> cells;  // open addressing, linear probing; the size is a power of two
    size_t usedCells = 0;
    // Entries beyond a key's first: only when a tween starts another of its own kind on its own
    // transform inside its first step.
    std::vector<ActiveRoutine> crowded;
    std::vector<ActiveRoutine> endedAtStart;
};

}  // namespace Utilities

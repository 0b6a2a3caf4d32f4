/*
 * Keeps at most one current tween per transform and kind, using a hash table that is probed
 * linearly. A start first stops what runs under its key, then starts the new routine and files its
 * handle: in the key's cell, in crowded when the cell is taken, or in endedAtStart when the handle
 * is empty. The stops and EntriesOf therefore have to look in all three places. Pointers and
 * references to cells hold only until the table next grows.
 */
#include "utilities/active_routine_registry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/programmer_error.h"
#include "utilities/coroutine_utils.h"

namespace Utilities {

// Keys of neighbouring instance ids (objects made one after another, like the pieces of a board)
// land in neighbouring cells, so that going over such objects in order reads the table in order.
// Runs of 1024 keys are scattered by a multiplicative hash, so that far-apart ids do not pile up.
size_t ActiveRoutineRegistry::Home(Engine::InstanceId transformId, Utilities::CoroutineType kind) const {
    constexpr uint64_t kRun = 1024;
    // Id 5 with kind 2 gives 5 * 8 + 2 = 42, and id 6 starts at 48. The low three bits leave room
    // for eight kinds. The cast to 32 bits keeps a negative id from filling the upper half with
    // sign bits.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(transformId)) << 3) | static_cast<uint64_t>(kind);
    const uint64_t run = ((key / kRun) * 0x9E3779B97F4A7C15ull) >> 32;
    // The mask works as a modulo only because the size is a power of two. In a table of 1024 cells
    // it cuts the run away, so key 1066 (id 133, kind 2) shares home 42 with id 5; larger tables
    // tell the runs apart.
    return static_cast<size_t>(run * kRun + key % kRun) & (cells.size() - 1);
}

size_t ActiveRoutineRegistry::IndexOf(Engine::InstanceId transformId, Utilities::CoroutineType kind) const {
    // Here 0 equals cells.size(), so it means not found, and Home is never asked to mask with a
    // size of 0.
    if (cells.empty()) return 0;
    // The loop has no other bound than finding the key or an unused cell. It ends because
    // FindOrAdd keeps at least half of the cells unused, and an unused cell proves the key absent
    // because used cells are never freed.
    for (size_t i = Home(transformId, kind);; i = (i + 1) & (cells.size() - 1)) {
        const Cell& c = cells[i];
        if (!c.used) return cells.size();
        if (c.transformId == transformId && c.kind == kind) return i;
    }
}

ActiveRoutineRegistry::Cell* ActiveRoutineRegistry::Find(Engine::InstanceId transformId,
                                                         Utilities::CoroutineType kind) {
    const size_t i = IndexOf(transformId, kind);
    return i < cells.size() ? &cells[i] : nullptr;
}

ActiveRoutineRegistry::Cell& ActiveRoutineRegistry::FindOrAdd(Engine::InstanceId transformId,
                                                              Utilities::CoroutineType kind) {
    if (Cell* c = Find(transformId, kind)) return *c;
    // Keeps the table at most half full: with 1024 cells the 512th key still fits, and the 513th
    // (1026 > 1024) doubles the table first. Home must be computed after this, since growth
    // changes the mask.
    if ((usedCells + 1) * 2 > cells.size()) Grow();
    size_t i = Home(transformId, kind);
    while (cells[i].used) i = (i + 1) & (cells.size() - 1);
    ++usedCells;
    cells[i].used = true;
    cells[i].transformId = transformId;
    cells[i].kind = kind;
    return cells[i];
}

// Places each used cell anew, including those whose handle is empty, so usedCells stays right
// without being touched. Starting at 1024 and doubling keeps the size a power of two.
void ActiveRoutineRegistry::Grow() {
    std::vector<Cell> old = std::move(cells);
    cells.assign(old.empty() ? 1024 : old.size() * 2, Cell{});
    for (const Cell& c : old) {
        if (!c.used) continue;
        size_t i = Home(c.transformId, c.kind);
        while (cells[i].used) i = (i + 1) & (cells.size() - 1);
        cells[i] = c;
    }
}

// A stop can run code that starts tweens (a frame's destructors), which may move the cells and
// the lists: every entry is taken out before its routine is stopped, and looked up anew after.
void ActiveRoutineRegistry::StopKey(Engine::InstanceId transformId, Utilities::CoroutineType kind) {
    // Each round searches from the end again, because the stop may have changed the list.
    for (;;) {
        auto e = std::find_if(crowded.rbegin(), crowded.rend(), [&](const ActiveRoutine& a) {
            return a.transformInstanceId == transformId && a.coroutineType == kind;
        });
        if (e == crowded.rend()) break;
        const Engine::RoutineHandle handle = e->handle;
        // A reverse iterator's base is the element after it, so the next one's base is the entry
        // itself. The handle was copied out first, as the erase ends the entry.
        crowded.erase(std::next(e).base());
        CoroutineUtils::Stop(handle);
    }
    if (Cell* c = Find(transformId, kind)) CoroutineUtils::Stop(std::exchange(c->handle, {}));
}

void ActiveRoutineRegistry::StopActiveCoroutines(Engine::InstanceId transformId, Utilities::CoroutineType kind) {
    // Clears the empty-handle entries of every transform, not just this one, and does so on a
    // plain stop as well as on a start.
    endedAtStart.clear();
    StopKey(transformId, kind);
}

Engine::RoutineHandle ActiveRoutineRegistry::StartActiveCoroutine(Engine::InstanceId transformId,
                                                                  Utilities::CoroutineType kind,
                                                                  Engine::Routine routine) {
    StopActiveCoroutines(transformId, kind);
    // The routine's first step runs inside Start, before its handle is recorded. A tween of the
    // same key started in that step does not see this one, takes the cell, and sends this one to
    // crowded.
    return Record(transformId, kind, CoroutineUtils::Start(std::move(routine)));
}

Engine::RoutineHandle ActiveRoutineRegistry::StartActiveTween(Engine::InstanceId transformId,
                                                              Utilities::CoroutineType kind,
                                                              Engine::PositionTween&& tween) {
    // Most starts replace a tween that runs no code when stopped: that one's place is taken over.
    if (crowded.empty()) {
        // With crowded empty, the cell holds the key's only entry, so swapping the tween in place
        // misses no other one.
        if (Cell* c = Find(transformId, kind); c && !c->handle.Empty()) {
            const Engine::RoutineHandle replaced = CoroutineUtils::ReplaceTween(c->handle, std::move(tween));
            // An empty handle means the place was not taken over; the same tween is then started
            // the ordinary way below, which relies on the refused call having left it intact.
            if (!replaced.Empty()) {
                endedAtStart.clear();
                c->handle = replaced;
                return replaced;
            }
        }
    }
    StopActiveCoroutines(transformId, kind);
    return Record(transformId, kind, CoroutineUtils::StartTween(std::move(tween)));
}

Engine::RoutineHandle ActiveRoutineRegistry::Record(Engine::InstanceId transformId, Utilities::CoroutineType kind,
                                                    Engine::RoutineHandle handle) {
    // In a cell an empty handle means no entry, so such a tween can only be remembered on the side
    // list.
    if (handle.Empty()) {
        endedAtStart.push_back({handle, transformId, kind});
        return handle;
    }
    Cell& c = FindOrAdd(transformId, kind);
    if (c.handle.Empty()) {
        c.handle = handle;
    } else {
        crowded.push_back({handle, transformId, kind});
    }
    return handle;
}

void ActiveRoutineRegistry::StopCoroutine(Engine::InstanceId transformId, Engine::RoutineHandle handle) {
    for (int32_t k = 0; k < kCoroutineTypeCount; ++k) {
        Cell* c = Find(transformId, static_cast<Utilities::CoroutineType>(k));
        // The caller gives no kind, so each is tried. Cells without a handle are passed over, or
        // an empty handle would match one of them.
        if (!c || c->handle.Empty() || c->handle != handle) continue;
        c->handle = {};
        CoroutineUtils::StopCoroutine(handle);
        return;
    }
    for (auto e = crowded.begin(); e != crowded.end(); ++e) {
        if (e->transformInstanceId != transformId || e->handle != handle) continue;
        crowded.erase(e);
        CoroutineUtils::StopCoroutine(handle);
        return;
    }
    for (auto e = endedAtStart.begin(); e != endedAtStart.end(); ++e) {
        if (e->transformInstanceId != transformId || e->handle != handle) continue;
        endedAtStart.erase(e);
        CoroutineUtils::StopCoroutine(handle);  // an empty handle: an error of use, and it throws
        return;
    }
    Engine::ProgrammerError<std::invalid_argument>("no registered tween with that handle runs on that transform");
}

void ActiveRoutineRegistry::StopAllTransformCoroutines(Engine::InstanceId transformId) {
    // Drops only this transform's entries, unlike StopActiveCoroutines, which clears the whole
    // list.
    std::erase_if(endedAtStart, [transformId](const ActiveRoutine& e) { return e.transformInstanceId == transformId; });
    for (int32_t k = 0; k < kCoroutineTypeCount; ++k) StopKey(transformId, static_cast<Utilities::CoroutineType>(k));
}

// Lists kind by kind, the cell's entry before the crowded ones, and the entries with empty handles
// last. A listed handle may belong to a tween that has already ended.
std::vector<ActiveRoutine> ActiveRoutineRegistry::EntriesOf(Engine::InstanceId transformId) const {
    std::vector<ActiveRoutine> out;
    for (int32_t k = 0; k < kCoroutineTypeCount; ++k) {
        const auto kind = static_cast<Utilities::CoroutineType>(k);
        if (const size_t i = IndexOf(transformId, kind); i < cells.size() && !cells[i].handle.Empty()) {
            out.push_back({cells[i].handle, transformId, kind});
        }
        for (const ActiveRoutine& e : crowded) {
            if (e.transformInstanceId == transformId && e.coroutineType == kind) out.push_back(e);
        }
    }
    for (const ActiveRoutine& e : endedAtStart) {
        if (e.transformInstanceId == transformId) out.push_back(e);
    }
    return out;
}

}  // namespace Utilities

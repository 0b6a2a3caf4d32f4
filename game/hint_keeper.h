#pragma once
// The hints of the level being played. The level's reachable positions are mapped from its start
// a slice a frame (PositionsPerFrame positions at most, so a hint never stalls a frame); once the
// map is ready any position of the run is answered at once. A hint asked before then waits and is
// given as soon as the map is ready. A level with more positions than the solver may store gets
// no hints. A restart keeps the map; another level starts it afresh. The hints given are counted
// by the caller, which keeps them with the level's results.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/hint.h"
#include "rules/board.h"
#include "rules/hint_planner.h"
#include "rules/position.h"

namespace Game {

class HintKeeper {
public:
    static constexpr size_t PositionsPerFrame = 512;

    // A run of level `number` with layout `layout`, from `start`. The same level again keeps its
    // map; another one (or one whose layout the list picked anew) maps afresh. A start the rules
    // model cannot follow leaves the level without hints.
    void Follow(int32_t number, const void* layout, const Rules::Board& board, const Rules::Position& start);
    // The level is over: its map goes, and a later run of it maps afresh.
    void Forget();

    void Ask() { asked = true; }
    // The player moved on their own: an asked hint no longer fits.
    void Drop() { asked = false; }
    bool Asked() const { return asked; }

    // Call once a frame: maps one more slice, and gives the asked hint for `current` once it can
    // (one whose advice is None counts as no hint).
    std::optional<Hint> Step(const Rules::Position& current, bool canUndo);

    bool Ready() const { return planner && planner->Ready(); }
    // Whether `position` can no longer be cleared; nothing while the map is not ready or the
    // level has no map.
    std::optional<bool> DeadEnd(const Rules::Position& position) const;
    // The first swipe of a shortest way to clear the level from `position`, without counting as
    // a hint (the first levels' teaching arrow); nothing while the map is not ready or there is
    // no way.
    std::optional<Rules::Swipe> ShortestSwipe(const Rules::Position& position) const;

private:
    Hint Answer(const Rules::Position& current, bool canUndo) const;

    int32_t followedNumber = 0;
    const void* followedLayout = nullptr;
    std::optional<Rules::HintPlanner> planner;
    bool asked = false;
};

}  // namespace Game

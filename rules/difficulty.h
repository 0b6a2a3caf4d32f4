#pragma once
// How hard a level is, beyond the length of its shortest solution: the whole space of positions the
// player can reach from the start, explored breadth-first, and what it holds.
//
// - dead ends: reachable positions from which no sequence of swipes clears the level (the player
//   must undo or restart); more of them means more ways to go wrong.
// - solutions: the number of distinct shortest swipe sequences; a level with one is a needle in a
//   haystack, one with hundreds forgives.
// - branching: the mean number of swipes that change anything, over the reachable positions; the
//   choices a player weighs at every step.

#include <cstdint>
#include <optional>

#include "rules/board.h"
#include "rules/position.h"

namespace Rules {

struct Difficulty {
    int32_t minSwipes = 0;
    // Reachable positions that still hold a cube, the start included.
    size_t positions = 0;
    size_t deadEnds = 0;
    // Saturates at UINT64_MAX rather than wrap on boards with astronomically many solutions.
    uint64_t solutions = 0;
    double branching = 0;
};

// Nothing when the level cannot be cleared or its reachable positions exceed `positionLimit` (the
// figures of a partial search would mislead). A `start` that is not a position the game can show
// is a programmer error (PackedState::Problem says why one is not).
std::optional<Difficulty> MeasureDifficulty(const Board& board, const Position& start, size_t positionLimit);

}  // namespace Rules

#pragma once
// Whether a position of a level can no longer be completed: no sequence of swipes from it makes
// every cube fall (a position from which no cube can fall any more is the plainest case). The
// search over the reachable positions is bounded, so the answer is quick on every board; when
// the bound is reached before the search could decide, the position counts as not stuck, so the
// player is never told a solvable level is lost.

#include <cstddef>

#include "rules/board.h"
#include "rules/position.h"

namespace Game {

class DeadEndCheck {
public:
    // Positions the search may store; a few milliseconds of work on the largest shipped boards.
    static constexpr size_t StateLimit = 20000;

    // False for a position that is already complete (no cube left) and for one the game could
    // not show.
    static bool CannotBeCompleted(const Rules::Board& board, const Rules::Position& position,
                                  size_t stateLimit = StateLimit);
};

}  // namespace Game

/*
 * Settles two cases without a search, then reports a position as lost only when the bounded solver
 * finds it unsolvable.
 */
#include "game/dead_end_check.h"

#include "rules/packed_state.h"
#include "rules/solver.h"

namespace Game {

bool DeadEndCheck::CannotBeCompleted(const Rules::Board& board, const Rules::Position& position, size_t stateLimit) {
    if (position.cubes.empty()) return false;
    if (Rules::PackedState::Problem(board, position)) return false;
    return Rules::Solve(board, position, stateLimit).outcome == Rules::SolveOutcome::Unsolvable;
}

}  // namespace Game

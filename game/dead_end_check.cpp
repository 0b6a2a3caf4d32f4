/*
 * Answers true only when the bounded solver proves the position unsolvable; input the solver
 * rejects with invalid_argument counts as not stuck.
 */
#include "game/dead_end_check.h"

#include <stdexcept>

#include "rules/solver.h"

namespace Game {

bool DeadEndCheck::CannotBeCompleted(const Rules::Board& board, const Rules::Position& position, size_t stateLimit) {
    if (position.cubes.empty()) return false;
    try {
        return Rules::Solve(board, position, stateLimit).outcome == Rules::SolveOutcome::Unsolvable;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace Game

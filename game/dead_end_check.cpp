#include "game/dead_end_check.h"

#include <stdexcept>

#include "tools/solver/solver.h"

namespace Game {

bool DeadEndCheck::CannotBeCompleted(const Tools::Board& board, const Tools::PuzzleState& position,
                                     size_t stateLimit) {
    if (position.cubes.empty()) return false;
    try {
        return Tools::Solve(board, position, stateLimit).outcome == Tools::SolveOutcome::Unsolvable;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace Game

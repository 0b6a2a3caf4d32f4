/*
 * Asks the solver for a solution and hands out its first swipe; an unsolved search, an empty
 * solution and an invalid_argument from the solver all give nothing.
 */
#include "game/next_swipe.h"

#include <stdexcept>

#include "rules/solver.h"

namespace Game {

std::optional<Rules::Swipe> NextSwipe(const Rules::Board& board, const Rules::Position& position, size_t stateLimit) {
    try {
        const Rules::Solution solution = Rules::Solve(board, position, stateLimit);
        if (solution.outcome != Rules::SolveOutcome::Solved || solution.swipes.empty()) return std::nullopt;
        return solution.swipes.front();
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace Game

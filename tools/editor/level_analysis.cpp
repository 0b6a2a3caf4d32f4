#include "tools/editor/level_analysis.h"

#include <algorithm>

#include "tools/rules/board.h"
#include "tools/rules/board_layout.h"
#include "tools/rules/puzzle_state.h"

namespace Tools {

LevelAnalysis LevelAnalysis::Of(const Settings::Levels::LevelSetting& layout, bool cubesPush, size_t stateLimit)
{
    LevelAnalysis analysis;
    analysis.invalidReason = layout.Validate();
    if (analysis.invalidReason) return analysis;
    const BoardLayout board = BoardLayout::FromLevelSetting(layout);
    const PuzzleState start = PuzzleState::FromLayout(board);
    analysis.hasCubes = !start.cubes.empty();
    // Without cubes the level never completes; there is nothing to search.
    if (analysis.hasCubes) {
        const Board rules(board, cubesPush);
        analysis.solution = Solve(rules, start, std::min(stateLimit, SearchStateLimit(rules)));
    }
    return analysis;
}

std::string LevelAnalysis::ValidityText() const
{
    return Valid() ? "valid" : "invalid: " + *invalidReason;
}

std::string LevelAnalysis::SolutionText() const
{
    if (!Valid()) return "";
    if (!hasCubes) return "unsolvable: no cube, so the level never completes";
    const std::string states = std::to_string(solution.states) + " positions";
    switch (solution.outcome) {
    case SolveOutcome::Solved:
        return "min swipes " + std::to_string(solution.swipes.size()) + ", solution " + Letters(solution.swipes);
    case SolveOutcome::Unsolvable:
        return "unsolvable (" + states + " searched)";
    case SolveOutcome::LimitReached:
        return "search limit reached (" + states + "), solvability unknown";
    }
    return "";
}

}  // namespace Tools

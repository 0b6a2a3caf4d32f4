/*
 * Judges a layout in stages, each reached only if the one before allows it: validation, a look for
 * cubes, then the search for a solution. The text methods test the stored result in the same
 * order, so a solution left at its default by an early stop is never reported as a finding.
 */
#include "tools/editor/level_analysis.h"

#include <algorithm>

#include "rules/board.h"
#include "rules/board_layout.h"
#include "rules/position.h"

namespace Tools {

LevelAnalysis LevelAnalysis::Of(const Settings::Levels::LevelSetting& layout, bool cubesPush, size_t stateLimit) {
    LevelAnalysis analysis;
    analysis.invalidReason = layout.Validate();
    if (analysis.invalidReason) return analysis;
    const Rules::BoardLayout board = Rules::BoardLayout::FromLevelSetting(layout);
    const Rules::Position start = Rules::Position::FromLayout(board);
    analysis.hasCubes = !start.cubes.empty();
    // Without cubes the level never completes; there is nothing to search.
    if (analysis.hasCubes) {
        const Rules::Board rules(board, cubesPush);
        // The lower of the two limits wins: a caller can shorten the search but not raise it above
        // the rules' own limit for this board.
        analysis.solution = Rules::Solve(rules, start, std::min(stateLimit, Rules::SearchStateLimit(rules)));
    }
    return analysis;
}

std::string LevelAnalysis::ValidityText() const { return Valid() ? "valid" : "invalid: " + *invalidReason; }

std::string LevelAnalysis::SolutionText() const {
    if (!Valid()) return "";
    if (!hasCubes) return "unsolvable: no cube, so the level never completes";
    const std::string states = std::to_string(solution.states) + " positions";
    switch (solution.outcome) {
    case Rules::SolveOutcome::Solved:
        return "min swipes " + std::to_string(solution.swipes.size()) + ", solution " + Rules::Letters(solution.swipes);
    case Rules::SolveOutcome::Unsolvable: return "unsolvable (" + states + " searched)";
    case Rules::SolveOutcome::LimitReached: return "search limit reached (" + states + "), solvability unknown";
    }
    return "";
}

}  // namespace Tools

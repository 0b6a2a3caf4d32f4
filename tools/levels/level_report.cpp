/*
 * Solves one level and words the verdict as JSON or as a sentence. ForInvalid and ForLayout fill a
 * report, and the two line writers only read it, branching on Valid(), the solver's outcome and
 * copyOf. Neither factory sets copyOf, so the caller must do it before asking for a line.
 */
#include "tools/levels/level_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "rules/board.h"
#include "rules/position.h"

namespace Tools {

// The reason must not be empty, because Valid() is derived from it. The solution keeps its default
// and is not looked at for an invalid level.
LevelReport LevelReport::ForInvalid(int32_t level, std::string reason) {
    LevelReport report;
    report.level = level;
    report.invalidReason = std::move(reason);
    return report;
}

LevelReport LevelReport::ForLayout(int32_t level, const Rules::BoardLayout& layout, bool cubesPush) {
    LevelReport report;
    report.level = level;
    const Rules::Position start = Rules::Position::FromLayout(layout);
    report.hasCubes = !start.cubes.empty();
    const Rules::Board board(layout, cubesPush);
    report.solution = Rules::Solve(board, start);
    // Measured only after a solution is found, from the same start and with the limit computed for
    // this board; otherwise the figures stay empty and print as null.
    if (report.Solved()) report.difficulty = Rules::MeasureDifficulty(board, start, Rules::SearchStateLimit(board));
    return report;
}

std::string LevelReport::JsonLine() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["valid"] = Valid();
    // A default-constructed ordered_json is null, so the key stays in the line even when there is
    // no value for it.
    line["reason"] = Valid() ? nlohmann::ordered_json() : nlohmann::ordered_json(invalidReason);
    const bool solved = Solved();
    // A search cut off by its limit proves nothing either way, so the answer is neither true nor
    // false.
    if (Valid() && solution.outcome == Rules::SolveOutcome::LimitReached) {
        line["solvable"] = nullptr;
    } else {
        line["solvable"] = solved;
    }
    line["min_swipes"] = solved ? nlohmann::ordered_json(solution.swipes.size()) : nlohmann::ordered_json();
    line["solution"] = solved ? nlohmann::ordered_json(Rules::Letters(solution.swipes)) : nlohmann::ordered_json();
    line["states"] = Valid() ? solution.states : 0;
    const nlohmann::ordered_json none;
    line["positions"] = difficulty ? nlohmann::ordered_json(difficulty->positions) : none;
    line["dead_ends"] = difficulty ? nlohmann::ordered_json(difficulty->deadEnds) : none;
    line["solutions"] = difficulty ? nlohmann::ordered_json(difficulty->solutions) : none;
    // Two decimals say all a designer reads from it and keep the line stable across compilers.
    line["branching"] = difficulty ? nlohmann::ordered_json(std::round(difficulty->branching * 100) / 100) : none;
    line["copy_of"] = copyOf ? nlohmann::ordered_json(*copyOf) : none;
    return line.dump();
}

std::string LevelReport::TextLine(std::string_view file) const {
    std::string line = std::string(file) + ": level " + std::to_string(level) + ": ";
    if (!Valid()) return line + "invalid: " + invalidReason;
    // Tested before the outcome, so a copy is named as such even when it is also unsolvable.
    if (copyOf) return line + "a copy of level " + std::to_string(*copyOf) + " (the same puzzle, turned or mirrored)";
    const std::string states = std::to_string(solution.states) + " states";
    switch (solution.outcome) {
    case Rules::SolveOutcome::Solved:
        return line + std::to_string(solution.swipes.size()) +
               (solution.swipes.size() == 1 ? " swipe: " : " swipes: ") + Rules::Letters(solution.swipes) + " (" +
               states + ")";
    case Rules::SolveOutcome::Unsolvable:
        if (!hasCubes) return line + "unsolvable: the layout has no cube, so the level never completes";
        return line + "unsolvable (" + states + " searched)";
    case Rules::SolveOutcome::LimitReached: return line + "search limit reached (" + states + "), solvability unknown";
    }
    return line;
}

}  // namespace Tools

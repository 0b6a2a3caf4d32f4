#pragma once
// The verdict on one level of a level file: whether its layout can be played at all, and if so
// whether it can be solved, in how few swipes and how.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/board_layout.h"
#include "rules/difficulty.h"
#include "rules/solver.h"

namespace Tools {

struct LevelReport {
    int32_t level = 0;  // 1-based, as the game counts levels
    // Why the layout cannot be played; empty when it can.
    std::string invalidReason;
    Rules::Solution solution;
    bool hasCubes = true;
    // Measured for a level proven solvable whose reachable positions fit the search's limit.
    std::optional<Rules::Difficulty> difficulty;
    // The earlier level of the same list that is the same puzzle, turned or mirrored.
    std::optional<int32_t> copyOf;

    bool Valid() const { return invalidReason.empty(); }
    bool Solved() const { return Valid() && solution.outcome == Rules::SolveOutcome::Solved; }
    // A level passes when it is valid, proven solvable and no copy of an earlier one.
    bool Passes() const { return Solved() && !copyOf; }

    static LevelReport ForInvalid(int32_t level, std::string reason);
    static LevelReport ForLayout(int32_t level, const Rules::BoardLayout& layout, bool cubesPush);

    // One JSON object on one line, without the line break:
    // {"level":1,"valid":true,"reason":null,"solvable":true,"min_swipes":3,"solution":"RUL","states":57,
    //  "positions":120,"dead_ends":14,"solutions":2,"branching":2.35,"copy_of":null}
    // "solvable" is null when the search reached its limit; an invalid level is not solvable and
    // searched no states. The difficulty figures (see rules/difficulty.h) are null where they
    // were not measured.
    std::string JsonLine() const;
    // For people: one line, starting with the file's name and the level number.
    std::string TextLine(std::string_view file) const;
};

}  // namespace Tools

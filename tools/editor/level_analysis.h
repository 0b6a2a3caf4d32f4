#pragma once
// What the editor tells a designer about the level being edited: whether the game can play it,
// and if so whether it can be solved, in how few swipes and how.

#include <cstddef>
#include <optional>
#include <string>

#include "rules/solver.h"
#include "settings/levels/level_setting.h"

namespace Tools {

// The editor solves after every edit, so it searches less than the command-line checker: a level
// that needs more positions than this to decide shows "search limit reached" and can still be
// checked with edgefall-levels.
inline constexpr size_t kEditorSearchStateLimit = 200'000;

struct LevelAnalysis {
    // Why the game cannot play the layout; nothing when it can.
    std::optional<std::string> invalidReason;
    bool hasCubes = false;
    // Searched only for a valid layout with cubes.
    Rules::Solution solution;

    bool Valid() const { return !invalidReason.has_value(); }
    bool Solved() const { return Valid() && solution.outcome == Rules::SolveOutcome::Solved; }

    static LevelAnalysis Of(const Settings::Levels::LevelSetting& layout, bool cubesPush,
                            size_t stateLimit = kEditorSearchStateLimit);

    // "valid" or "invalid: <reason>".
    std::string ValidityText() const;
    // "min swipes 3, solution RUL" (U, D, L, R: swipes up, down, left, right on the screen),
    // "unsolvable ...", "search limit reached ..."; empty for an invalid layout.
    std::string SolutionText() const;
};

}  // namespace Tools

#pragma once
// Small boards that the comfort tests (undo, restart, dead ends, hints) play, drawn as the screen
// shows them (tests/common/level_picture.h), and their stored form for a level list.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/common/level_picture.h"

namespace Testing {

inline nlohmann::json Stored(const std::vector<std::string>& picture) {
    return {{"fieldSize", {{"x", picture.front().size()}, {"y", picture.size()}}},
            {"serializedField", PictureCodes(picture)}};
}

// R drops the top cube and stops the block at the right edge; D takes it down the right side; L
// drops the bottom cube: RDL, and no shorter way.
inline const std::vector<std::string> kTwoCubes = {
    "P.c.",
    "....",
    "..c.",
};
// DR clears it; L at the start leaves the block where it can never reach the cube again.
inline const std::vector<std::string> kDeadEndAfterLeft = {
    "....",
    ".P..",
    " .c ",
};
// The cube stands on an island: nothing ever reaches it.
inline const std::vector<std::string> kUnreachable = {
    "P. ",
    "   ",
    "  c",
};

}  // namespace Testing

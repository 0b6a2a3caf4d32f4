#pragma once
// Where the pieces stand between two swipes: the player block's cell and the cells of the cubes
// still on the board.

#include <vector>

#include "engine/math_types.h"
#include "rules/board_layout.h"

namespace Rules {

struct Position {
    Engine::Int2 player;
    // In grid order (i ascending, then j ascending), the order in which the game spawns cubes, so
    // that equal positions compare equal.
    std::vector<Engine::Int2> cubes;

    // The start of a level: the player on its start cell, a cube on every cube cell. A layout
    // without a player start is a programmer error (LevelSetting::Validate refuses it).
    static Position FromLayout(const BoardLayout& layout);

    friend bool operator==(const Position&, const Position&) = default;
};

// Grid order of cells, as used for Position::cubes.
bool GridOrderLess(Engine::Int2 a, Engine::Int2 b);

}  // namespace Rules

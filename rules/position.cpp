/*
 * Builds a level's starting position from its layout and defines the grid order of cells.
 */
#include "rules/position.h"

#include <stdexcept>
#include <string>

#include "engine/programmer_error.h"

namespace Rules {

Position Position::FromLayout(const BoardLayout& layout) {
    auto start = layout.PlayerStart();
    if (!start) {
        Engine::ProgrammerError<std::invalid_argument>("the layout has no player start (code " +
                                                       std::to_string(Settings::Levels::CellCode::Player) + ")");
    }
    Position state{*start, {}};
    // Running i outside and j inside yields the cubes in GridOrderLess order without a sort.
    // Position equality compares the lists element by element, so another order would make equal
    // boards differ.
    for (int32_t i = 0; i < layout.Size().x; ++i) {
        for (int32_t j = 0; j < layout.Size().y; ++j) {
            if (layout.Code({i, j}) == Settings::Levels::CellCode::Cube) state.cubes.push_back({i, j});
        }
    }
    return state;
}

bool GridOrderLess(Engine::Int2 a, Engine::Int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

}  // namespace Rules

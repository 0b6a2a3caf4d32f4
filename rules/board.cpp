/*
 * Works out once, per cell, whether it has floor and which cell lies next to it in each swipe
 * direction, so that playing a swipe takes only table lookups.
 */
#include "rules/board.h"

namespace Rules {

Board::Board(const BoardLayout& layout, bool cubesPush) : size(layout.Size()), cubesPush(cubesPush) {
    const auto count = static_cast<size_t>(CellCount());
    // CellCount reads the member `size`, which the initializer list has set by now.
    floor.resize(count);
    for (auto& table : neighbours) table.resize(count);
    for (int32_t index = 0; index < CellCount(); ++index) {
        Engine::Int2 cell = CellAt(index);
        floor[static_cast<size_t>(index)] = Settings::Levels::CellCode::IsFloor(layout.Code(cell)) ? 1 : 0;
        for (Swipe swipe : kSwipes) {
            Engine::Int2 next = cell + GridDirection(swipe);
            neighbours[static_cast<size_t>(swipe)][static_cast<size_t>(index)] = InGrid(next) ? Index(next) : kOffGrid;
        }
    }
}

}  // namespace Rules

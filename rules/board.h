#pragma once
// The board as the rules see it: which grid cells have floor, how cells neighbour each other, and
// whether a pushed cube may push the cube in front of it. Cells are numbered in the order of the
// stored layout, so that ascending numbers are the game's spawn order of cubes.

#include <cstdint>
#include <vector>

#include "engine/math_types.h"
#include "rules/board_layout.h"
#include "rules/swipe.h"

namespace Rules {

class Board {
public:
    static constexpr int32_t kOffGrid = -1;

    Board(const BoardLayout& layout, bool cubesPush);

    Engine::Int2 Size() const { return size; }
    int32_t CellCount() const { return size.x * size.y; }
    bool CubesPush() const { return cubesPush; }

    bool InGrid(Engine::Int2 cell) const { return cell.x >= 0 && cell.x < size.x && cell.y >= 0 && cell.y < size.y; }
    // Only a cell in the grid with a nonzero code has floor; everything else is where cubes fall.
    bool IsFloor(Engine::Int2 cell) const { return InGrid(cell) && floor[static_cast<size_t>(Index(cell))] != 0; }
    bool IsFloor(int32_t index) const { return floor[static_cast<size_t>(index)] != 0; }

    int32_t Index(Engine::Int2 cell) const { return Settings::Levels::LevelSetting::StoredIndex(cell, size.y); }
    Engine::Int2 CellAt(int32_t index) const { return Settings::Levels::LevelSetting::StoredCell(index, size.y); }
    // The neighbouring cell's number in the grid direction of the swipe, or kOffGrid.
    int32_t Neighbour(int32_t index, Swipe swipe) const {
        return neighbours[static_cast<size_t>(swipe)][static_cast<size_t>(index)];
    }

private:
    Engine::Int2 size;
    bool cubesPush;
    std::vector<uint8_t> floor;
    std::vector<int32_t> neighbours[4];
};

}  // namespace Rules

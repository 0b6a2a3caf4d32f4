#pragma once
// The board of one level: the grid of floor tiles, the cell size, the box around the tiles, and
// the mapping from a grid cell to a world position. Grid index i grows along world +X, j along
// world -Z, and the grid is centred on the board's root.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "game/field_part.h"

namespace Game {

class FieldEntity final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(FieldEntity, Engine::Component);

    // Indexed [i][j], dimensions [x][y]; null where the layout has a hole.
    using Grid = std::vector<std::vector<FieldPart*>>;

    // Takes over the grid and fixes Bounds from its tiles. Throws std::out_of_range for a grid
    // without any tile: there is no box to form.
    void Initialize(Grid fieldPartsGrid, float fieldPartSize);

    // The world position of cell (i, j), also for cells outside the grid (where the cell would be
    // if the grid went on). isOutsideField tells whether the cell has no floor: outside the grid,
    // or a hole. The height is that of the board's root, the centre height of the tiles.
    Engine::Vec3 GetGridPosition(int32_t i, int32_t j, bool& isOutsideField) const;
    Engine::Vec3 GetGridPosition(Engine::Int2 cell, bool& isOutsideField) const {
        return GetGridPosition(cell.x, cell.y, isOutsideField);
    }
    bool InGrid(Engine::Int2 cell) const {
        return cell.x >= 0 && cell.x < gridSize.x && cell.y >= 0 && cell.y < gridSize.y;
    }

    // Pushes every tile to the pool, in grid order, and forgets them.
    void Dispose();

    // The box joining the world bounds of the floor tiles only, fixed by Initialize.
    const Engine::Box3& Bounds() const { return bounds; }
    float FieldPartSize() const { return fieldPartSize; }
    Engine::Int2 GridSize() const { return gridSize; }
    // The tiles that exist, in grid order (i outer, j inner).
    const std::vector<FieldPart*>& FieldParts() const { return fieldParts; }

    Engine::Vec3 Position() const;
    void SetPosition(Engine::Vec3 position);

private:
    Grid fieldPartsGrid;
    std::vector<FieldPart*> fieldParts;
    Engine::Box3 bounds;
    float fieldPartSize = 0;
    Engine::Int2 gridSize;
};

}  // namespace Game

#pragma once
// The layout of one level: a rectangular grid of cell codes. Codes: 0 empty (a hole), 1 floor,
// 2 floor with a cube, 3 floor with the player start (the first such cell); any other nonzero
// code is plain floor.
//
// The stored form is the grid size and the cells flattened with i as the outer index: cell (i, j)
// is at j + i * y. The working grid is rebuilt from it when the level list loads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math_types.h"

namespace Settings::Levels {

class LevelSetting {
public:
    // Grid of codes indexed [i][j], dimensions [x][y].
    using Grid = std::vector<std::vector<int32_t>>;

    // Larger grids are refused (Validate) and never allocated. 64 x 64 cells (about 8,000 tiles
    // and underlay blocks, within the object pool) still builds and plays smoothly on a phone;
    // a board the camera shows whole at a phone's size needs far fewer, and a typo in a size must
    // not ask for gigabytes.
    static constexpr int32_t MaxFieldSide = 64;

    // A new layout: 2 x 2 floor, with a stored array of two zeros that does not match the size
    // yet (so a rebuild keeps the grid all floor).
    LevelSetting();
    // A layout as read from its stored form. Its working grid is built when its level list is
    // created (LevelsSettings runs the rebuild on every layout).
    LevelSetting(Engine::Int2 fieldSize, std::vector<int32_t> serializedField);

    Engine::Int2 FieldSize() const { return fieldSize; }
    // A fresh grid read from the stored array, owned by the caller. A stored array that does not
    // match the size reads as all floor, like the working grid; a size that cannot be built
    // (not positive, or above MaxFieldSide) reads as an empty grid.
    Grid Field() const;
    const std::vector<int32_t>& SerializedField() const { return serializedField; }

    // The first cell of code 3 in the working grid, i from 0 up and, for each i, j from 0 up.
    // Nothing when there is none (an invalid layout).
    std::optional<Engine::Int2> GetPlayerGridPosition() const;

    // Why this layout cannot be played, or nothing when it can: a side above MaxFieldSide, a
    // stored array whose length is not x * y of the size (at least 2 per side), or no player
    // start. Judged on the stored form, so it holds before and after the rebuild.
    std::optional<std::string> Validate() const;

private:
    friend class LevelsSettings;
    friend class LevelSettingEditor;

    // Raises each side to at least 2 (written back into the layout) and rebuilds the working
    // grid: from the stored array when its length matches, otherwise all floor. Never touches the
    // stored array.
    void CreateNewField();
    // Writes the stored array anew from the working grid.
    void UpdateSerializedField();

    Engine::Int2 fieldSize;
    Grid field;
    std::vector<int32_t> serializedField;
};

}  // namespace Settings::Levels

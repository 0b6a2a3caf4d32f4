#pragma once
// The layout of one level: a rectangular grid of cell codes (CellCode).
//
// The stored form is the grid size and the cells flattened with i as the outer index (StoredIndex).
// The working grid is rebuilt from it when the level list loads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "settings/levels/cell_code.h"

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
    // A smaller side is raised to this by the rebuild: a board of one row or column is no puzzle.
    static constexpr int32_t MinFieldSide = 2;

    // Where cell (i, j) of a grid `height` cells high is in the stored array, and back.
    static constexpr int32_t StoredIndex(Engine::Int2 cell, int32_t height) { return cell.y + cell.x * height; }
    static constexpr Engine::Int2 StoredCell(int32_t index, int32_t height) { return {index / height, index % height}; }
    // The size the rebuild gives a grid of this size: each side raised to MinFieldSide.
    static Engine::Int2 RebuiltSize(Engine::Int2 size);

    // A layout with its working grid rebuilt, as a level list holds it; for a layout made in
    // memory rather than loaded.
    static LevelSetting Rebuilt(Engine::Int2 fieldSize, std::vector<int32_t> serializedField);

    // A layout whose stored form could not be read: it cannot be played, and Validate gives the
    // reader's message (the file, the place in it and what is wrong). It has no size and no cells,
    // and the rebuild leaves it so.
    static LevelSetting Unreadable(std::string message);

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

    // The first cell of CellCode::Player in the working grid, i from 0 up and, for each i, j from 0 up.
    // Nothing when there is none (an invalid layout).
    std::optional<Engine::Int2> GetPlayerGridPosition() const;

    // Why this layout cannot be played, or nothing when it can: a stored form that could not be
    // read, a side above MaxFieldSide, a stored array whose length is not x * y of the rebuilt
    // size, or no player start. Judged on the stored form, so it holds before and after the rebuild.
    std::optional<std::string> Validate() const;

private:
    friend class LevelsSettings;
    friend class LevelSettingEditor;

    // Raises each side to MinFieldSide (written back into the layout) and rebuilds the working
    // grid: from the stored array when its length matches, otherwise all floor. Never touches the
    // stored array.
    void CreateNewField();
    // Writes the stored array anew from the working grid.
    void UpdateSerializedField();

    Engine::Int2 fieldSize;
    Grid field;
    std::vector<int32_t> serializedField;
    // The reader's message for a layout that could not be read; empty for every other.
    std::string unreadable;
};

}  // namespace Settings::Levels

#pragma once
// A level file open for editing: its layouts, the one being edited, whether anything changed
// since it was opened or saved, and what the game and the solver make of each layout. Every edit
// goes through the layout editor's two operations (a new size, a changed cell), so the layouts
// stay exactly what the game would read back.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "settings/levels/level_setting.h"
#include "settings/levels/levels_settings.h"
#include "tools/editor/level_analysis.h"

namespace Tools {

struct SaveResult {
    bool written = false;
    // Why the file could not be written; empty when it was.
    std::string error;
    // "level 3: <reason>" for each layout the game cannot play; such a file is written all the
    // same, so that work in progress is never lost.
    std::vector<std::string> problems;
};

class EditorDocument {
public:
    // A new cell code cycles 0 -> 1 -> 2 -> 3 -> 0; any other code is plain floor and moves on as
    // floor does, to a cube.
    static int32_t NextCode(int32_t code);

    // The layouts of `levels`, whose working grids its loading has rebuilt, saved to `file`.
    EditorDocument(std::filesystem::path file, const Settings::Levels::LevelsSettings& levels, bool cubesPush,
                   size_t searchLimit = kEditorSearchStateLimit);

    const std::filesystem::path& File() const { return file; }
    size_t LevelCount() const { return levels.size(); }
    size_t CurrentIndex() const { return current; }
    const Settings::Levels::LevelSetting& Current() const { return levels[current]; }
    const std::vector<Settings::Levels::LevelSetting>& Levels() const { return levels; }
    // The working grid of the current layout, as the game builds its board from it.
    const Settings::Levels::LevelSetting::Grid& CurrentGrid() const { return grid; }
    // Validity and solution of the current layout, brought up to date by every edit.
    const LevelAnalysis& Analysis() const { return *analyses[current]; }
    bool Dirty() const { return dirty; }

    void SelectNext();
    void SelectPrevious();
    void Select(size_t index);
    // A new layout after the current one, which it becomes: the layout a designer starts from,
    // 2 x 2 floor, with its stored array written so that it matches what is shown.
    void AddLevel();
    // False, and nothing changes, when it is the only layout: a level list needs one.
    bool DeleteCurrentLevel();

    // Each side is kept within 2 and LevelSetting::MaxFieldSide. The cells that still fit keep
    // their codes and new cells are floor, and the working grid is rebuilt from them. False when
    // the size stays as it was.
    bool Resize(Engine::Int2 size);
    bool Grow(Engine::Int2 delta) { return Resize(Current().FieldSize() + delta); }
    // Cycles the cell's code (NextCode). A new player start replaces the old one, so a layout
    // has one cell of code 3. False for a cell outside the grid.
    bool CycleCell(Engine::Int2 cell);
    bool SetCell(Engine::Int2 cell, int32_t code);

    // "level k: <reason>" for every layout the game cannot play, in list order.
    std::vector<std::string> Problems() const;
    // Writes the level list in its stored form, atomically, whether or not it is valid.
    SaveResult Save();

private:
    void Changed();
    void Refresh();

    std::filesystem::path file;
    std::vector<Settings::Levels::LevelSetting> levels;
    size_t current = 0;
    bool cubesPush;
    size_t searchLimit;
    bool dirty = false;
    Settings::Levels::LevelSetting::Grid grid;
    // Per layout, filled when the layout is first shown and cleared when it changes.
    std::vector<std::optional<LevelAnalysis>> analyses;
};

}  // namespace Tools

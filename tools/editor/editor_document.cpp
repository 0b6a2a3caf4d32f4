/*
 * Holds a list of layouts and a parallel list of cached analyses, with one index picking the pair
 * being shown. An edit to a layout writes the stored layout first, then calls Changed, which marks
 * the document dirty, drops that layout's analysis and calls Refresh. Refresh copies the working
 * grid out again and runs the solver only when the layout's slot is empty, so moving between
 * layouts does not repeat a finished search. Both lists must grow and shrink at the same index.
 */
#include "tools/editor/editor_document.h"

#include <algorithm>
#include <utility>

#include "rules/board_layout.h"
#include "settings/levels/level_setting_editor.h"
#include "tools/editor/atomic_file_write.h"
#include "tools/editor/stored_levels_text.h"

namespace Tools {

using Settings::Levels::CellCode;
using Settings::Levels::LevelSetting;
using Settings::Levels::LevelSettingEditor;

int32_t EditorDocument::NextCode(int32_t code) {
    switch (code) {
    case CellCode::Empty: return CellCode::Floor;
    case CellCode::Floor: return CellCode::Cube;
    case CellCode::Cube: return CellCode::Player;
    case CellCode::Player: return CellCode::Empty;
    default: return CellCode::Cube;
    }
}

EditorDocument::EditorDocument(std::filesystem::path file, const Settings::Levels::LevelsSettings& levels,
                               bool cubesPush, size_t searchLimit)
    : file(std::move(file)), levels(levels.LevelSettings()), cubesPush(cubesPush), searchLimit(searchLimit) {
    // One empty slot per layout. This has to come before AddLevel and Refresh, which both index
    // the analyses.
    analyses.resize(this->levels.size());
    // A level list without layouts cannot be loaded, but an empty one made here still gives the
    // designer a layout to edit.
    if (this->levels.empty()) AddLevel();
    Refresh();
}

// The list holds at least one layout once constructed, so size() - 1 cannot wrap. On the last of
// three, min(3, 2) stays at 2.
void EditorDocument::SelectNext() { Select(std::min(current + 1, levels.size() - 1)); }

void EditorDocument::SelectPrevious() { Select(current > 0 ? current - 1 : 0); }

void EditorDocument::Select(size_t index) {
    current = std::min(index, levels.size() - 1);
    Refresh();
}

void EditorDocument::AddLevel() {
    LevelSetting layout;
    LevelSettingEditor::SetFieldSize(layout, layout.FieldSize());
    LevelSettingEditor::SetCell(layout, {0, 0}, CellCode::Floor);
    // Position 1 would lie past the end of an empty list, so the first layout goes in at 0.
    const size_t at = levels.empty() ? 0 : current + 1;
    levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(at), std::move(layout));
    analyses.insert(analyses.begin() + static_cast<std::ptrdiff_t>(at), std::nullopt);
    current = at;
    Changed();
}

bool EditorDocument::DeleteCurrentLevel() {
    if (levels.size() <= 1) return false;
    levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(current));
    analyses.erase(analyses.begin() + static_cast<std::ptrdiff_t>(current));
    // The index already names the layout that followed the deleted one. Only deleting the last
    // needs the clamp: index 2 of three becomes min(2, 1) = 1.
    current = std::min(current, levels.size() - 1);
    // Changed is not used here, as it would discard the still valid analysis of the layout that is
    // now current.
    dirty = true;
    Refresh();
    return true;
}

bool EditorDocument::Resize(Engine::Int2 size) {
    // Clamping before the comparison makes a step past a limit count as no change: 2 x 2 shrunk to
    // 1 x 2 becomes 2 x 2 again and returns false.
    size = {std::clamp(size.x, 2, LevelSetting::MaxFieldSide), std::clamp(size.y, 2, LevelSetting::MaxFieldSide)};
    if (size == Current().FieldSize()) return false;
    // The rebuild alone would turn every cell to floor, as the old stored array no longer fits,
    // while still holding the old codes: what is shown and what is saved would differ. So the
    // cells are carried over into a stored array of the new size first, and the rebuild reads it.
    std::vector<int32_t> codes(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), CellCode::Floor);
    for (int32_t i = 0; i < size.x && i < static_cast<int32_t>(grid.size()); ++i) {
        for (int32_t j = 0; j < size.y && j < static_cast<int32_t>(grid[i].size()); ++j) {
            // The stride is the new size.y: in a 3 x 4 layout, cell (2, 1) lands at 1 + 2 * 4 = 9.
            codes[static_cast<size_t>(j) + static_cast<size_t>(i) * static_cast<size_t>(size.y)] = grid[i][j];
        }
    }
    LevelSetting resized(size, std::move(codes));
    LevelSettingEditor::SetFieldSize(resized, size);
    levels[current] = std::move(resized);
    Changed();
    return true;
}

bool EditorDocument::CycleCell(Engine::Int2 cell) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= static_cast<int32_t>(grid.size()) ||
        cell.y >= static_cast<int32_t>(grid[cell.x].size())) {
        return false;
    }
    return SetCell(cell, NextCode(grid[cell.x][cell.y]));
}

bool EditorDocument::SetCell(Engine::Int2 cell, int32_t code) {
    LevelSetting& layout = levels[current];
    if (!LevelSettingEditor::SetCell(layout, cell, code)) return false;
    if (code == CellCode::Player) {
        // The grid still shows the layout before this edit, as Refresh has not run yet, so the
        // scan finds the old start. The new cell is skipped in case it was the start already.
        for (int32_t i = 0; i < static_cast<int32_t>(grid.size()); ++i) {
            for (int32_t j = 0; j < static_cast<int32_t>(grid[i].size()); ++j) {
                if (grid[i][j] == CellCode::Player && Engine::Int2{i, j} != cell) {
                    LevelSettingEditor::SetCell(layout, {i, j}, CellCode::Floor);
                }
            }
        }
    }
    Changed();
    return true;
}

std::vector<std::string> EditorDocument::Problems() const {
    std::vector<std::string> problems;
    for (size_t k = 0; k < levels.size(); ++k) {
        if (auto reason = levels[k].Validate()) problems.push_back("level " + std::to_string(k + 1) + ": " + *reason);
    }
    return problems;
}

SaveResult EditorDocument::Save() {
    SaveResult result;
    result.problems = Problems();
    result.written = WriteFileAtomically(file, StoredLevelsText(levels), result.error);
    // After a failed write the document stays dirty, so quitting still asks.
    if (result.written) dirty = false;
    return result;
}

void EditorDocument::Changed() {
    dirty = true;
    // Must precede Refresh, which would otherwise keep the outdated result.
    analyses[current].reset();
    Refresh();
}

void EditorDocument::Refresh() {
    grid = levels[current].Field();
    if (!analyses[current]) analyses[current] = LevelAnalysis::Of(levels[current], cubesPush, searchLimit);
}

}  // namespace Tools

/*
 * Applies an edit to a layout's private size or grid, then calls the layout's own method that
 * brings its other form into line.
 */
#include "settings/levels/level_setting_editor.h"

namespace Settings::Levels {

void LevelSettingEditor::SetFieldSize(LevelSetting& layout, Engine::Int2 size) {
    layout.fieldSize = size;
    layout.CreateNewField();
}

bool LevelSettingEditor::SetCell(LevelSetting& layout, Engine::Int2 cell, int32_t code) {
    if (cell.x < 0 || cell.y < 0 || static_cast<size_t>(cell.x) >= layout.field.size() ||
        static_cast<size_t>(cell.y) >= layout.field[cell.x].size()) {
        return false;
    }
    // The grid changes first, because UpdateSerializedField copies from it.
    layout.field[cell.x][cell.y] = code;
    layout.UpdateSerializedField();
    return true;
}

}  // namespace Settings::Levels

#pragma once
// The two edits a layout editor makes, with the rebuilds they imply: a new size rebuilds the
// working grid (a stored array that no longer matches makes it all floor), and a changed cell
// writes the stored array anew from the working grid. The game itself never edits a layout.

#include <cstdint>

#include "engine/math_types.h"
#include "settings/levels/level_setting.h"

namespace Settings::Levels {

class LevelSettingEditor {
public:
    static void SetFieldSize(LevelSetting& layout, Engine::Int2 size);
    // False (and nothing changes) for a cell outside the working grid.
    static bool SetCell(LevelSetting& layout, Engine::Int2 cell, int32_t code);
};

}  // namespace Settings::Levels

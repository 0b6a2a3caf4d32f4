#pragma once
// The level list in its stored form, laid out as content/levels.json is: one layout per block,
// its size on one line and its codes on the next, so that saving an unchanged file changes
// nothing and a saved edit reads as a small diff.

#include <string>
#include <vector>

#include "settings/levels/level_setting.h"

namespace Tools {

// Each layout as it stands: its size and its stored array, even when they do not match.
std::string StoredLevelsText(const std::vector<Settings::Levels::LevelSetting>& layouts);

}  // namespace Tools

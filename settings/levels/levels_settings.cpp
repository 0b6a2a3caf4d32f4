#include "settings/levels/levels_settings.h"

#include <utility>

#include "utilities/list_utils.h"

namespace Settings::Levels {

LevelsSettings::LevelsSettings(std::vector<LevelSetting> layouts) : levelSettings(std::move(layouts)) {
    for (LevelSetting& layout : levelSettings) layout.CreateNewField();
}

const LevelSetting* LevelsSettings::GetLevelSetting(int32_t levelNumber) {
    if (levelNumber < 1 || levelSettings.empty()) return nullptr;
    const auto index = static_cast<size_t>(levelNumber - 1);
    size_t chosen = index;
    if (index >= levelSettings.size()) {
        std::vector<size_t> candidates;
        for (size_t k = 0; k < levelSettings.size(); ++k) {
            if (k != prevLevel) candidates.push_back(k);
        }
        // Only one layout, and it was just played: it is the only thing there is to play.
        chosen = candidates.empty() ? *prevLevel : Utilities::ListUtils::Random(candidates);
    }
    prevLevel = chosen;
    return &levelSettings[chosen];
}

}  // namespace Settings::Levels

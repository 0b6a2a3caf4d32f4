#include "settings/levels/levels_settings.h"

#include <utility>

#include "utilities/list_utils.h"

namespace Settings::Levels {

LevelsSettings::LevelsSettings(std::vector<LevelSetting> layouts) : levelSettings(std::move(layouts)) {
    for (LevelSetting& layout : levelSettings) {
        layout.CreateNewField();
        playable.push_back(!layout.Validate());
    }
}

const LevelSetting* LevelsSettings::GetLevelSetting(int32_t levelNumber) {
    if (levelNumber < 1 || levelSettings.empty()) return nullptr;
    const auto index = static_cast<size_t>(levelNumber - 1);
    size_t chosen = index;
    if (index >= levelSettings.size()) {
        const auto others = [&](bool onlyPlayable) {
            std::vector<size_t> candidates;
            for (size_t k = 0; k < levelSettings.size(); ++k) {
                if (k != prevLevel && (playable[k] || !onlyPlayable)) candidates.push_back(k);
            }
            return candidates;
        };
        std::vector<size_t> candidates = others(true);
        // With nothing else playable, the caller still gets to see (and skip) every other layout.
        if (candidates.empty()) candidates = others(false);
        // Only one layout, and it was just played: it is the only thing there is to play.
        chosen = candidates.empty() ? *prevLevel : Utilities::ListUtils::Random(candidates);
    }
    if (playable[chosen]) prevLevel = chosen;
    return &levelSettings[chosen];
}

}  // namespace Settings::Levels

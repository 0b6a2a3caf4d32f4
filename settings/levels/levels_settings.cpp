#include "settings/levels/levels_settings.h"

#include <algorithm>
#include <utility>

#include "utilities/list_utils.h"

namespace Settings::Levels {

LevelsSettings::LevelsSettings(std::vector<LevelSetting> layouts)
    : levelSettings(std::move(layouts)), states(levelSettings.size(), State::Unread) {
    for (size_t k = 0; k < levelSettings.size(); ++k) Playable(k);
}

LevelsSettings::LevelsSettings(std::unique_ptr<const LayoutSource> layoutSource) : source(std::move(layoutSource)) {
    const size_t count = source->Count();
    // Empty layouts hold the places: they allocate nothing.
    levelSettings.assign(count, LevelSetting({0, 0}, {}));
    states.assign(count, State::Unread);
}

bool LevelsSettings::Playable(size_t index) const {
    if (states[index] == State::Unread) {
        LevelSetting& layout = levelSettings[index];
        if (source) layout = source->Read(index);
        layout.CreateNewField();
        states[index] = layout.Validate() ? State::Unplayable : State::Playable;
    }
    return states[index] == State::Playable;
}

const LevelSetting& LevelsSettings::Layout(size_t index) const {
    Playable(index);
    return levelSettings[index];
}

std::optional<size_t> LevelsSettings::IndexOf(const LevelSetting* layout) const {
    for (size_t k = 0; k < levelSettings.size(); ++k) {
        if (&levelSettings[k] == layout) return k;
    }
    return std::nullopt;
}

const std::vector<LevelSetting>& LevelsSettings::LevelSettings() const {
    for (size_t k = 0; k < levelSettings.size(); ++k) Playable(k);
    return levelSettings;
}

const LevelSetting* LevelsSettings::GetLevelSetting(int32_t levelNumber) {
    if (levelNumber < 1 || levelSettings.empty()) return nullptr;
    const auto index = static_cast<size_t>(levelNumber - 1);
    size_t chosen = index;
    if (index >= levelSettings.size()) {
        const auto others = [&](bool onlyPlayable) {
            std::vector<size_t> candidates;
            for (size_t k = 0; k < levelSettings.size(); ++k) {
                if (k != prevLevel && (states[k] != State::Unplayable || !onlyPlayable)) candidates.push_back(k);
            }
            return candidates;
        };
        // A layout not read yet is a candidate until it is drawn and found unplayable: the pick is
        // as even over the playable ones as a draw among them alone.
        std::vector<size_t> candidates = others(true);
        std::optional<size_t> drawn;
        while (!drawn && !candidates.empty()) {
            const size_t pick = Utilities::ListUtils::Random(candidates);
            if (Playable(pick)) {
                drawn = pick;
            } else {
                candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
            }
        }
        // With nothing else playable, the caller still gets to see (and skip) every other layout.
        if (!drawn) candidates = others(false);
        // Only one layout, and it was just played: it is the only thing there is to play.
        chosen = drawn ? *drawn : candidates.empty() ? *prevLevel : Utilities::ListUtils::Random(candidates);
    }
    if (Playable(chosen)) prevLevel = chosen;
    return &levelSettings[chosen];
}

}  // namespace Settings::Levels

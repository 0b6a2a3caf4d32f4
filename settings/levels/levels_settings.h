#pragma once
// The level list: the layouts in play order, and the rule that picks the layout of a level.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "settings/levels/level_setting.h"

namespace Settings::Levels {

class LevelsSettings {
public:
    LevelsSettings() = default;
    // Loading the list rebuilds the working grid of every layout, in list order.
    explicit LevelsSettings(std::vector<LevelSetting> levelSettings);

    // Entry k is the layout of level k + 1.
    const std::vector<LevelSetting>& LevelSettings() const { return levelSettings; }

    // The layout to play for a 1-based level number. Levels 1 to N play the N layouts in order;
    // past the end each level plays a random layout other than the one played last in this run
    // (every layout is a candidate on the first call). With a single layout that layout repeats.
    // Nothing for a level number below 1 (the previous pick stays) or an empty list.
    //
    // A layout that cannot be played (LevelSetting::Validate) is still returned in order, for the
    // caller to skip, but it never counts as played and is never a random pick: otherwise each
    // skipped pick would take the place of the layout the player really saw last.
    const LevelSetting* GetLevelSetting(int32_t levelNumber);

private:
    std::vector<LevelSetting> levelSettings;
    // By position: whether the layout can be played. Layouts never change after loading.
    std::vector<bool> playable;
    // The playable layout returned last, by position: positions are identities here, as the list never
    // changes after loading. In memory only, empty at every start of the game.
    std::optional<size_t> prevLevel;
};

}  // namespace Settings::Levels

#pragma once
// Loads the level list from its stored form:
//   {"levelSettings": [{"fieldSize": {"x": 4, "y": 3}, "serializedField": [12 codes]}, ...]}
// with the cells of each layout flattened i-major (LevelSetting::StoredIndex). Layouts that cannot
// be played (see LevelSetting::Validate) stay in the list with a warning naming the level; an
// empty list is a load error, as the game cannot start without a level.

#include <filesystem>
#include <string>
#include <string_view>

#include "settings/levels/levels_settings.h"
#include "settings/load_result.h"

namespace Settings::Levels {

class LevelsLoader {
public:
    static LoadResult<LevelsSettings> Load(const std::filesystem::path& file);
    static LoadResult<LevelsSettings> Parse(std::string_view text, const std::string& fileName);
};

}  // namespace Settings::Levels

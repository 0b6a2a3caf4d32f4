#pragma once
// Loads the level list from its stored form:
//   {"levelSettings": [{"fieldSize": {"x": 4, "y": 3}, "serializedField": [12 codes]}, ...]}
// with the cells of each layout flattened i-major (LevelSetting::StoredIndex). Layouts that cannot
// be played (see LevelSetting::Validate) stay in the list with a warning naming the level; an
// empty list is a load error, as the game cannot start without a level.
//
// Load reads every layout at once, and any fault fails the load: what the designer's tools and
// the tests check. Open is the game's: at its start it only finds where each layout lies in the
// file (JsonOutline) and reads each one when it is first wanted, so a fault inside one layout is
// reported (file, place, what) when that level is read, that level cannot be played, and the
// others play. A file whose outline is broken (not an object with one array of layouts, brackets
// that do not pair) is read whole, as Load reads it, and fails with its message.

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
    static LoadResult<LevelsSettings> Open(const std::filesystem::path& file);
    static LoadResult<LevelsSettings> OpenText(std::string text, const std::string& fileName);
};

}  // namespace Settings::Levels

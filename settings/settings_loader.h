#pragma once
// Loads settings records from designer JSON: one file per record, keys named after the fields
// (the forms are described in content/README.md). Warnings and load errors are logged as found
// and returned with the result; a failed load returns no record.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "settings/game_settings_aggregator.h"
#include "settings/level_bar_settings.h"
#include "settings/load_result.h"
#include "settings/scene_settings.h"

namespace Settings {

class SettingsLoader {
public:
    // Where the aggregator and the level bar's settings live within the content folder.
    static constexpr const char* AggregatorFile = "settings/game_settings_aggregator.json";
    static constexpr const char* LevelBarSettingsFile = "settings/level_bar_settings.json";

    // One record: GameSettings, FieldSettings, PlayerSettings, CubeSettings, CameraSettings,
    // UISettings, LevelBarSettings or SceneSettings. Parse names fileName in its messages.
    template <class Record>
    static LoadResult<Record> Load(const std::filesystem::path& file);
    template <class Record>
    static LoadResult<Record> Parse(std::string_view text, const std::string& fileName);

    // The aggregator's level list reads each layout when it is first wanted (LevelsLoader::Open).
    // The aggregator names each record it references by its path within the content folder,
    // without ".json" ("settings/field_settings", "levels"); lower-case letters, digits and _
    // only, so a name can never leave the content folder. Any referenced file that fails to load
    // fails the whole aggregator with that file's error. recordFiles, when given, receives the
    // file each record came from by the aggregator's key ("fieldSettings" ->
    // "settings/field_settings.json").
    using RecordFiles = std::map<std::string, std::string>;
    static LoadResult<GameSettingsAggregator> LoadGameSettingsAggregator(const std::filesystem::path& contentDir,
                                                                         RecordFiles* recordFiles = nullptr);
    static LoadResult<GameSettingsAggregator> ParseGameSettingsAggregator(std::string_view text,
                                                                          const std::string& fileName,
                                                                          const std::filesystem::path& contentDir,
                                                                          RecordFiles* recordFiles = nullptr);

    static bool IsAssetName(std::string_view name);
};

}  // namespace Settings

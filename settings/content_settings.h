#pragma once
// Every settings file of the content folder, read by one loader: the aggregator with the records
// and the level list it names, the level bar's settings, the scene's settings, the materials by
// name, the chapters and the analytics application key. Each value's range is checked here, where it is
// loaded, and so are the checks across files; nothing later checks them again.
//
// A file that cannot be read or holds a wrong value fails the whole load with its message, which
// names the file, the place in it and what is wrong; warnings come with either outcome and are
// logged as found.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/material.h"
#include "settings/chapters.h"
#include "settings/game_settings_aggregator.h"
#include "settings/level_bar_settings.h"
#include "settings/load_result.h"
#include "settings/scene_settings.h"

namespace Settings {

using Materials = std::map<std::string, std::shared_ptr<Engine::Material>>;

struct ContentSettings {
    // Where the files that the aggregator does not name live within the content folder.
    // {"FieldMaterial": {"shader": "Lit", "color": {"r": 1, "g": 1, "b": 1, "a": 1}}, ...}
    static constexpr const char* MaterialsFile = "settings/materials.json";
    // {"applicationKey": "<20 upper-case letters and digits>", "endpoint": "https://..."}
    static constexpr const char* AnalyticsSettingsFile = "settings/analytics_settings.json";
    static constexpr const char* SceneSettingsFile = "settings/scene_settings.json";

    std::shared_ptr<GameSettingsAggregator> settings;
    std::shared_ptr<const LevelBarSettings> levelBarSettings;
    SceneSettings scene;
    // The designed levels' chapters and their palettes; none without their file.
    std::shared_ptr<const Chapters> chapters;
    Materials materials;
    std::string analyticsApplicationKey;
    // Where shared play data goes; empty keeps it on the device.
    std::string analyticsEndpoint;
    // The file each record of the aggregator came from, by the aggregator's key
    // ("fieldSettings" -> "settings/field_settings.json"), for messages about its values.
    std::map<std::string, std::string> recordFiles;

    // levelsFile, when not empty, replaces the level list that the aggregator names.
    static LoadResult<ContentSettings> Load(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& levelsFile = {});
};

// The two files whose form is not a record's, each on its own (ContentSettings::Load reads them).
LoadResult<Materials> LoadMaterials(const std::filesystem::path& file);
LoadResult<std::string> LoadApplicationKey(const std::filesystem::path& file);

}  // namespace Settings

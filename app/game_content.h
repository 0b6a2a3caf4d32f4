#pragma once
// Everything the game scene is built from, read from the content folder: the game's settings
// records through their aggregator (with the level list), the level bar's settings, the scene's
// own settings, the materials by name, and the analytics application key.
//
// A file that cannot be read or holds a wrong value fails the whole load with the loader's
// message, which names the file, the place in it and what is wrong; warnings come with either
// outcome and are logged as found.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/scene_settings.h"
#include "engine/material.h"
#include "game/par_table.h"
#include "settings/game_settings_aggregator.h"
#include "settings/level_bar_settings.h"
#include "settings/load_result.h"

namespace App {

struct GameContent {
    // {"FieldMaterial": {"shader": "Lit", "color": {"r": 1, "g": 1, "b": 1, "a": 1}}, ...}
    static constexpr const char* MaterialsFile = "settings/materials.json";
    // {"applicationKey": "<20 upper-case letters and digits>"}
    static constexpr const char* AnalyticsSettingsFile = "settings/analytics_settings.json";

    std::shared_ptr<Settings::GameSettingsAggregator> settings;
    std::shared_ptr<const Settings::LevelBarSettings> levelBarSettings;
    SceneSettings scene;
    std::map<std::string, std::shared_ptr<Engine::Material>> materials;
    std::string analyticsApplicationKey;
    // The par of the levels, from solutions.json beside the level list it belongs to; empty when
    // that file is missing or when levelsFile replaces the list.
    std::shared_ptr<const Game::ParTable> pars;
    // The file each record of the aggregator came from, by the aggregator's key
    // ("fieldSettings" -> "settings/field_settings.json"), for messages about its values.
    std::map<std::string, std::string> recordFiles;

    // levelsFile, when not empty, replaces the level list that the aggregator names.
    static Settings::LoadResult<GameContent> Load(const std::filesystem::path& contentDir,
                                                  const std::filesystem::path& levelsFile = {});
};

// The scene's own files, each on its own (GameContent::Load reads them all).
Settings::LoadResult<SceneSettings> LoadSceneSettings(const std::filesystem::path& file);
Settings::LoadResult<std::map<std::string, std::shared_ptr<Engine::Material>>> LoadMaterials(
    const std::filesystem::path& file);

}  // namespace App

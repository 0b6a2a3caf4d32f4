#pragma once
// Everything the game scene is built from, read from the content folder: every settings file
// through the one settings loader (Settings::ContentSettings), and the par of the levels.

#include <filesystem>
#include <memory>

#include "game/par_table.h"
#include "settings/content_settings.h"
#include "settings/load_result.h"

namespace App {

struct GameContent : Settings::ContentSettings {
    // The par of the levels, from solutions.json beside the level list it belongs to, each checked
    // when it is first wanted (ParTableLoader::Open); empty when that file is missing or when
    // levelsFile replaces the list.
    std::shared_ptr<const Game::ParTable> pars;

    // levelsFile, when not empty, replaces the level list that the aggregator names.
    static Settings::LoadResult<GameContent> Load(const std::filesystem::path& contentDir,
                                                  const std::filesystem::path& levelsFile = {});
};

}  // namespace App

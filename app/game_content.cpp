/*
 * Reads the settings first and stops there if they fail, then moves them into the base part of a
 * GameContent and adds the par table. Warnings travel with the result whether it loads or fails.
 */
#include "app/game_content.h"

#include <string>
#include <utility>
#include <vector>

#include "app/par_table_loader.h"

namespace App {

Settings::LoadResult<GameContent> GameContent::Load(const std::filesystem::path& contentDir,
                                                    const std::filesystem::path& levelsFile) {
    auto settings = Settings::ContentSettings::Load(contentDir, levelsFile);
    std::vector<std::string> warnings = settings.Warnings();
    if (!settings) return Settings::LoadResult<GameContent>::Failed(settings.Error(), std::move(warnings));
    GameContent content;
    // The cast picks the base class's assignment, so only the settings part is filled and pars
    // waits for the branch below.
    static_cast<Settings::ContentSettings&>(content) = std::move(settings).Value();

    // The solutions describe the content's own level list; a list from elsewhere has no par.
    const Settings::GameSettingsAggregator& s = *content.settings;
    if (levelsFile.empty() && s.LevelsSettings()) {
        const bool cubesPush = s.CubeSettings() && s.CubeSettings()->CanMoveAnotherPart();
        content.pars = ParTableLoader::Open(contentDir / ParTableLoader::File, s.LevelsSettings(), cubesPush, warnings);
    } else {
        // An empty table, not null.
        content.pars = std::make_shared<const Game::ParTable>();
    }
    return Settings::LoadResult<GameContent>::Loaded(std::move(content), std::move(warnings));
}

}  // namespace App

#pragma once
// Reads the par of each level from the designers' record of shortest solutions,
// content/solutions.json:
//
//   {"solutions": [{"level": 1, "swipes": "R", "min_swipes": 1}, ...]}
//
// A solution gives its level a par only when it holds up against the level list: its level is in
// the list, its swipes are the letters U, D, L and R, min_swipes is their number, and playing them
// with the rules model clears the level with the last swipe and not before. Any other entry is
// skipped with a warning that names the file, the entry and what is wrong.
//
// The record is optional: a missing file means no level has a par. A file that cannot be read as
// such a record is logged as an error and also gives no par; the game plays on without one.
//
// Load checks every entry at once: what the tests and the designer's checks look at. Open is the
// game's: at its start it only finds where each entry lies and the level it names (JsonOutline),
// and replays a level's entries when that level's par is first wanted, so the start reads no
// level but the ones it shows. Its warnings are logged when they are found; an entry that names
// no level of the list is judged at once. A file whose outline is not an object with one
// "solutions" array is read whole, as Load reads it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/par_table.h"
#include "settings/levels/levels_settings.h"

namespace App {

class ParTableLoader {
public:
    static constexpr const char* File = "solutions.json";

    // Messages (already logged) are added to `messages`. cubesPush: whether a pushed cube pushes
    // the cube in front of it, as the cube settings say.
    static std::shared_ptr<const Game::ParTable> Load(const std::filesystem::path& file,
                                                      const Settings::Levels::LevelsSettings& levels, bool cubesPush,
                                                      std::vector<std::string>& messages);
    static std::shared_ptr<const Game::ParTable> Open(const std::filesystem::path& file,
                                                      std::shared_ptr<const Settings::Levels::LevelsSettings> levels,
                                                      bool cubesPush, std::vector<std::string>& messages);
};

}  // namespace App

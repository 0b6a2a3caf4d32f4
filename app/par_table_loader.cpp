#include "app/par_table_loader.h"

#include <cstdint>
#include <optional>
#include <set>

#include "engine/bounded_file.h"
#include "rules/board.h"
#include "rules/board_layout.h"
#include "rules/packed_state.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/swipe.h"
#include "settings/json_reader.h"

namespace App {
namespace {

using Settings::Json;
using Settings::JsonReader;

// Why the swipes do not clear the layout with the last one, or nothing when they do.
std::optional<std::string> ReplayProblem(const Settings::Levels::LevelSetting& layout, bool cubesPush,
                                         const std::vector<Rules::Swipe>& swipes) {
    if (auto reason = layout.Validate()) return "the level cannot be played: " + *reason;
    const Rules::BoardLayout board = Rules::BoardLayout::FromLevelSetting(layout);
    const Rules::Board rules(board, cubesPush);
    // Played in the packed form the solver uses: every level's solution is replayed as the game
    // starts, and unpacking a position after each swipe would cost that start a good part of it.
    std::vector<uint64_t> packed(Rules::PackedState::WordCount(rules));
    if (auto reason = Rules::PackedState::TryPack(rules, Rules::Position::FromLayout(board), packed))
        return "the level cannot be played: " + *reason;
    for (size_t k = 0; k < swipes.size(); ++k) {
        if (Rules::PackedState::HasNoCubes(packed))
            return "the level is cleared after " + std::to_string(k) + " of the swipes";
        Rules::ApplySwipe(rules, packed, swipes[k]);
    }
    if (!Rules::PackedState::HasNoCubes(packed)) {
        const size_t left = Rules::PackedState::Unpack(rules, packed).cubes.size();
        return "the swipes leave " + std::to_string(left) + " cubes on the board";
    }
    return std::nullopt;
}

Game::ParTable Read(JsonReader& reader, const std::filesystem::path& file,
                    const Settings::Levels::LevelsSettings& levels, bool cubesPush) {
    const Json json = reader.Parse(reader.ReadFile(file));
    const Json* list = json.Find("solutions");
    if (!list || !list->IsArray()) {
        reader.Fail(JsonReader::Place(""), "expected an object with a \"solutions\" array");
        return {};
    }
    const auto& layouts = levels.LevelSettings();
    Game::ParTable table;
    std::set<int64_t> seen;
    for (size_t k = 0; k < list->Size(); ++k) {
        const Json& entry = (*list)[k];
        const std::string place = JsonReader::Child("/solutions", k);
        const auto skip = [&](const std::string& why) { reader.Warn(place, why + "; the entry gives no par"); };
        const Json* levelField = entry.Find("level");
        const Json* swipesField = entry.Find("swipes");
        const Json* minSwipesField = entry.Find("min_swipes");
        if (!levelField || !levelField->IsInteger() || !swipesField || !swipesField->IsString() || !minSwipesField ||
            !minSwipesField->IsInteger()) {
            skip("expected {\"level\": <whole number>, \"swipes\": <letters>, \"min_swipes\": <whole number>}");
            continue;
        }
        const int64_t level = levelField->AsInteger();
        const std::string& letters = swipesField->AsString();
        const int64_t minSwipes = minSwipesField->AsInteger();
        if (level < 1 || level > static_cast<int64_t>(layouts.size())) {
            skip("level " + std::to_string(level) + " is not in the level list of " + std::to_string(layouts.size()));
            continue;
        }
        const std::optional<std::vector<Rules::Swipe>> swipes = Rules::SwipesFromLetters(letters);
        if (!swipes || swipes->empty()) {
            skip("\"swipes\" must be one or more of the letters U, D, L and R");
            continue;
        }
        if (minSwipes != static_cast<int64_t>(swipes->size())) {
            skip("\"min_swipes\" is " + std::to_string(minSwipes) + ", but there are " +
                 std::to_string(swipes->size()) + " swipes");
            continue;
        }
        if (auto problem = ReplayProblem(layouts[static_cast<size_t>(level - 1)], cubesPush, *swipes)) {
            skip("the swipes do not clear level " + std::to_string(level) + ": " + *problem);
            continue;
        }
        // Only an entry that holds up claims its level, so a broken one never hides a later good one.
        if (!seen.insert(level).second) {
            skip("level " + std::to_string(level) + " has a solution earlier in the file");
            continue;
        }
        table.SetPar(static_cast<size_t>(level - 1), static_cast<int32_t>(minSwipes));
    }
    return table;
}

}  // namespace

std::shared_ptr<const Game::ParTable> ParTableLoader::Load(const std::filesystem::path& file,
                                                           const Settings::Levels::LevelsSettings& levels,
                                                           bool cubesPush, std::vector<std::string>& messages) {
    if (!Engine::BoundedFile::Exists(file)) return std::make_shared<const Game::ParTable>();
    auto loaded = JsonReader::Run<Game::ParTable>(
        file.string(), [&](JsonReader& reader) { return Read(reader, file, levels, cubesPush); });
    messages.insert(messages.end(), loaded.Warnings().begin(), loaded.Warnings().end());
    if (!loaded) {
        messages.push_back(loaded.Error() + "; no level has a par");
        return std::make_shared<const Game::ParTable>();
    }
    return std::make_shared<const Game::ParTable>(std::move(loaded).Value());
}

}  // namespace App

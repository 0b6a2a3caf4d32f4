#include "app/par_table_loader.h"

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "engine/bounded_file.h"
#include "rules/board.h"
#include "rules/board_layout.h"
#include "rules/packed_state.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/swipe.h"
#include "settings/json_outline.h"
#include "settings/json_reader.h"

namespace App {
namespace {

using Settings::Json;
using Settings::JsonReader;
using Settings::TextSpan;
namespace JsonOutline = Settings::JsonOutline;

// An entry lies in the "solutions" array, which lies in the file's object.
constexpr size_t kEntryDepth = 2;

// Why the swipes do not clear the layout with the last one, or nothing when they do.
std::optional<std::string> ReplayProblem(const Settings::Levels::LevelSetting& layout, bool cubesPush,
                                         const std::vector<Rules::Swipe>& swipes) {
    if (auto reason = layout.Validate()) return "the level cannot be played: " + *reason;
    const Rules::BoardLayout board = Rules::BoardLayout::FromLevelSetting(layout);
    const Rules::Board rules(board, cubesPush);
    // Played in the packed form the solver uses: a designer's check replays every level's solution
    // at once, and unpacking a position after each swipe would cost it a good part of its time.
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

void Skip(JsonReader& reader, const std::string& place, const std::string& why) {
    reader.Warn(place, why + "; the entry gives no par");
}

// The level an entry names, when it names one of the list; nothing for any other entry.
std::optional<int64_t> NamedLevel(const Json& entry, size_t levelCount) {
    const Json* level = entry.Find("level");
    if (!level || !level->IsInteger() || level->AsInteger() < 1 ||
        level->AsInteger() > static_cast<int64_t>(levelCount)) {
        return std::nullopt;
    }
    return level->AsInteger();
}

// The par the entry at `place` gives its level (set in `level`) when it holds up against the list;
// otherwise nothing, with a warning that says why.
std::optional<int32_t> CheckEntry(JsonReader& reader, const Json& entry, const std::string& place,
                                  const Settings::Levels::LevelsSettings& levels, bool cubesPush, int64_t& level) {
    const Json* levelField = entry.Find("level");
    const Json* swipesField = entry.Find("swipes");
    const Json* minSwipesField = entry.Find("min_swipes");
    if (!levelField || !levelField->IsInteger() || !swipesField || !swipesField->IsString() || !minSwipesField ||
        !minSwipesField->IsInteger()) {
        Skip(reader, place,
             "expected {\"level\": <whole number>, \"swipes\": <letters>, \"min_swipes\": <whole number>}");
        return std::nullopt;
    }
    level = levelField->AsInteger();
    const std::string& letters = swipesField->AsString();
    const int64_t minSwipes = minSwipesField->AsInteger();
    if (!NamedLevel(entry, levels.Count())) {
        Skip(reader, place,
             "level " + std::to_string(level) + " is not in the level list of " + std::to_string(levels.Count()));
        return std::nullopt;
    }
    const std::optional<std::vector<Rules::Swipe>> swipes = Rules::SwipesFromLetters(letters);
    if (!swipes || swipes->empty()) {
        Skip(reader, place, "\"swipes\" must be one or more of the letters U, D, L and R");
        return std::nullopt;
    }
    if (minSwipes != static_cast<int64_t>(swipes->size())) {
        Skip(reader, place,
             "\"min_swipes\" is " + std::to_string(minSwipes) + ", but there are " + std::to_string(swipes->size()) +
                 " swipes");
        return std::nullopt;
    }
    if (auto problem = ReplayProblem(levels.Layout(static_cast<size_t>(level - 1)), cubesPush, *swipes)) {
        Skip(reader, place, "the swipes do not clear level " + std::to_string(level) + ": " + *problem);
        return std::nullopt;
    }
    return static_cast<int32_t>(minSwipes);
}

std::string EntryPlace(size_t index) { return JsonReader::Child("/solutions", index); }

std::string EarlierSolution(int64_t level) {
    return "level " + std::to_string(level) + " has a solution earlier in the file";
}

Game::ParTable ReadWhole(JsonReader& reader, std::string_view text, const Settings::Levels::LevelsSettings& levels,
                         bool cubesPush) {
    const Json json = reader.Parse(text);
    const Json* list = json.Find("solutions");
    if (!list || !list->IsArray()) {
        reader.Fail(JsonReader::Place(""), "expected an object with a \"solutions\" array");
        return {};
    }
    Game::ParTable table;
    std::set<int64_t> seen;
    for (size_t k = 0; k < list->Size(); ++k) {
        int64_t level = 0;
        const std::optional<int32_t> par = CheckEntry(reader, (*list)[k], EntryPlace(k), levels, cubesPush, level);
        if (!par) continue;
        // Only an entry that holds up claims its level, so a broken one never hides a later good one.
        if (!seen.insert(level).second) {
            Skip(reader, EntryPlace(k), EarlierSolution(level));
            continue;
        }
        table.SetPar(static_cast<size_t>(level - 1), *par);
    }
    return table;
}

// The entries of a solutions file by the level they name, each checked when that level's par is
// first wanted.
class StoredSolutions final : public Game::ParTable::Source {
public:
    // An entry that names a level of the list, in file order.
    struct Entry {
        int64_t level;
        size_t index;
        TextSpan span;
    };

    StoredSolutions(std::string fileName, std::string text, std::vector<Entry> claims,
                    std::shared_ptr<const Settings::Levels::LevelsSettings> levels, bool cubesPush)
        : fileName(std::move(fileName)),
          text(std::move(text)),
          claims(std::move(claims)),
          levels(std::move(levels)),
          cubesPush(cubesPush) {}

    std::optional<int32_t> ParOf(size_t layoutIndex) const override {
        std::optional<int32_t> par;
        for (const Entry& entry : claims) {
            if (entry.level != static_cast<int64_t>(layoutIndex) + 1) continue;
            // Each entry is a read of its own: a malformed one fails only itself.
            JsonReader::Run<bool>(fileName, [&](JsonReader& reader) {
                const Json json = reader.ParsePart(text, entry.span, kEntryDepth);
                if (reader.Failed()) return false;
                int64_t level = 0;
                const std::optional<int32_t> found =
                    CheckEntry(reader, json, EntryPlace(entry.index), *levels, cubesPush, level);
                if (found && par) Skip(reader, EntryPlace(entry.index), EarlierSolution(level));
                if (!par) par = found;
                return true;
            });
        }
        return par;
    }

private:
    std::string fileName;
    std::string text;
    std::vector<Entry> claims;
    std::shared_ptr<const Settings::Levels::LevelsSettings> levels;
    bool cubesPush;
};

// The entries of the "solutions" array, when the text is simply an object holding it.
std::optional<std::vector<TextSpan>> OutlineEntries(std::string_view text) {
    const std::optional<TextSpan> document = JsonOutline::Document(text);
    if (!document) return std::nullopt;
    std::vector<TextSpan> entries;
    const auto members = JsonOutline::Members(text, *document, "solutions", entries);
    if (!members) return std::nullopt;
    bool listed = false;
    for (const JsonOutline::Member& member : *members) {
        if (member.key != "solutions") continue;
        if (listed || text[member.value.begin] != '[') return std::nullopt;
        listed = true;
    }
    if (!listed) return std::nullopt;
    return entries;
}

// The level an entry names, read from the outline of its text: nothing unless that is plainly one
// whole number under a single "level".
std::optional<int64_t> OutlinedLevel(std::string_view text, TextSpan entry) {
    const auto members = JsonOutline::Members(text, entry);
    if (!members) return std::nullopt;
    std::optional<TextSpan> level;
    for (const JsonOutline::Member& member : *members) {
        if (member.key != "level") continue;
        if (level) return std::nullopt;
        level = member.value;
    }
    if (!level) return std::nullopt;
    Engine::JsonParseError error;
    const std::optional<Json> number = Json::Parse(text.substr(level->begin, level->end - level->begin), error);
    if (!number || !number->IsInteger()) return std::nullopt;
    return number->AsInteger();
}

Game::ParTable OpenEntries(JsonReader& reader, std::string text,
                           const std::shared_ptr<const Settings::Levels::LevelsSettings>& levels, bool cubesPush) {
    if (reader.Failed()) return {};
    const std::optional<std::vector<TextSpan>> entries = OutlineEntries(text);
    if (!entries) return ReadWhole(reader, text, *levels, cubesPush);
    std::vector<StoredSolutions::Entry> claims;
    for (size_t k = 0; k < entries->size(); ++k) {
        const TextSpan span = (*entries)[k];
        std::optional<int64_t> level = OutlinedLevel(text, span);
        if (!level || *level < 1 || *level > static_cast<int64_t>(levels->Count())) {
            // Anything less plain is read now: it may still name a level, or it is judged here (an
            // entry that cannot be read names none, whatever its outline said).
            level.reset();
            const auto judged = JsonReader::Run<bool>(reader.FileName(), [&](JsonReader& entryReader) {
                const Json json = entryReader.ParsePart(text, span, kEntryDepth);
                if (entryReader.Failed()) return false;
                level = NamedLevel(json, levels->Count());
                int64_t named = 0;
                if (!level) CheckEntry(entryReader, json, EntryPlace(k), *levels, cubesPush, named);
                return true;
            });
            reader.AddLoggedWarnings(judged.Warnings());
            if (!judged) reader.AddLoggedWarnings({judged.Error()});
        }
        if (level) claims.push_back({*level, k, span});
    }
    return Game::ParTable(std::make_unique<const StoredSolutions>(reader.FileName(), std::move(text), std::move(claims),
                                                                  levels, cubesPush));
}

// A table read by `body`, or no par at all when the file is missing or cannot be read.
template <class Body>
std::shared_ptr<const Game::ParTable> LoadTable(const std::filesystem::path& file, std::vector<std::string>& messages,
                                                Body&& body) {
    if (!Engine::BoundedFile::Exists(file)) return std::make_shared<const Game::ParTable>();
    auto loaded = JsonReader::Run<Game::ParTable>(file.string(), body);
    messages.insert(messages.end(), loaded.Warnings().begin(), loaded.Warnings().end());
    if (!loaded) {
        messages.push_back(loaded.Error() + "; no level has a par");
        return std::make_shared<const Game::ParTable>();
    }
    return std::make_shared<const Game::ParTable>(std::move(loaded).Value());
}

}  // namespace

std::shared_ptr<const Game::ParTable> ParTableLoader::Load(const std::filesystem::path& file,
                                                           const Settings::Levels::LevelsSettings& levels,
                                                           bool cubesPush, std::vector<std::string>& messages) {
    return LoadTable(file, messages,
                     [&](JsonReader& reader) { return ReadWhole(reader, reader.ReadFile(file), levels, cubesPush); });
}

std::shared_ptr<const Game::ParTable> ParTableLoader::Open(
    const std::filesystem::path& file, std::shared_ptr<const Settings::Levels::LevelsSettings> levels, bool cubesPush,
    std::vector<std::string>& messages) {
    return LoadTable(file, messages,
                     [&](JsonReader& reader) { return OpenEntries(reader, reader.ReadFile(file), levels, cubesPush); });
}

}  // namespace App

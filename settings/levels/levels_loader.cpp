#include "settings/levels/levels_loader.h"

#include <utility>
#include <vector>

#include "settings/json_reader.h"

namespace Settings::Levels {
namespace {

LevelsSettings ReadLevels(JsonReader& reader, std::string_view text) {
    const Json json = reader.Parse(text);
    ObjectReader root(reader, json, "");
    std::vector<LevelSetting> layouts;
    root.Array("levelSettings", [&](const Json& item, const std::string& pointer) {
        ObjectReader fields(reader, item, pointer);
        Engine::Int2 fieldSize;
        std::vector<int32_t> serializedField;
        fields("fieldSize", fieldSize);
        fields("serializedField", serializedField);
        fields.Finish();
        layouts.emplace_back(fieldSize, std::move(serializedField));
    });
    root.Finish();
    // A failed read leaves a layout half read: it is never rebuilt.
    if (reader.Failed()) return {};
    if (layouts.empty()) reader.Fail("/levelSettings", "the level list is empty; the game needs at least one level");

    LevelsSettings list(std::move(layouts));
    const std::vector<LevelSetting>& loaded = list.LevelSettings();
    for (size_t k = 0; k < loaded.size(); ++k) {
        if (const auto reason = loaded[k].Validate()) {
            reader.Warn("level " + std::to_string(k + 1) + " (" + JsonReader::Child("/levelSettings", k) + ")",
                        *reason);
        }
    }
    if (loaded.size() == 1) reader.Warn("/levelSettings", "only one level; past it the same level repeats");
    return list;
}

}  // namespace

LoadResult<LevelsSettings> LevelsLoader::Load(const std::filesystem::path& file) {
    return JsonReader::Run<LevelsSettings>(
        file.string(), [&](JsonReader& reader) { return ReadLevels(reader, reader.ReadFile(file)); });
}

LoadResult<LevelsSettings> LevelsLoader::Parse(std::string_view text, const std::string& fileName) {
    return JsonReader::Run<LevelsSettings>(fileName, [&](JsonReader& reader) { return ReadLevels(reader, text); });
}

}  // namespace Settings::Levels

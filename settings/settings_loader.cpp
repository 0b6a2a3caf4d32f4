#include "settings/settings_loader.h"

#include <memory>
#include <type_traits>
#include <utility>

#include "settings/json_reader.h"
#include "settings/levels/levels_loader.h"
#include "settings/record_fields.h"

namespace Settings {
namespace {

template <class Record>
Record ReadRecord(JsonReader& reader, std::string_view text) {
    const Json json = reader.Parse(text);
    ObjectReader fields(reader, json, "");
    Record record;
    RecordFields::Visit(record, fields);
    fields.Finish();
    return record;
}

template <class Record>
LoadResult<Record> LoadAsset(const std::filesystem::path& file) {
    if constexpr (std::is_same_v<Record, Levels::LevelsSettings>) {
        return Levels::LevelsLoader::Load(file);
    } else {
        return SettingsLoader::Load<Record>(file);
    }
}

// The record an aggregator field names; empty when the name is.
template <class Record>
std::shared_ptr<Record> LoadReferenced(JsonReader& reader, std::string_view key, const std::string& name,
                                       const std::filesystem::path& contentDir) {
    if (name.empty()) return nullptr;
    if (!SettingsLoader::IsAssetName(name)) {
        reader.Fail(JsonReader::Child("", key), Json(name).dump() +
                                                    " is not an asset name: use lower-case letters, digits and _ in "
                                                    "parts separated by /");
    }
    LoadResult<Record> result = LoadAsset<Record>(contentDir / (name + ".json"));
    reader.AddLoggedWarnings(result.Warnings());
    if (!result) JsonReader::FailLogged(result.Error());
    return std::make_shared<Record>(std::move(result).Value());
}

GameSettingsAggregator ReadAggregator(JsonReader& reader, std::string_view text,
                                      const std::filesystem::path& contentDir) {
    const Json json = reader.Parse(text);
    ObjectReader fields(reader, json, "");
    std::string game, field, player, cube, levels, camera, ui;
    fields("gameSettings", game);
    fields("fieldSettings", field);
    fields("playerSettings", player);
    fields("cubeSettings", cube);
    fields("levelsSettings", levels);
    fields("cameraSettings", camera);
    fields("uiSettings", ui);
    fields.Finish();
    return GameSettingsAggregator(LoadReferenced<GameSettings>(reader, "gameSettings", game, contentDir),
                                  LoadReferenced<FieldSettings>(reader, "fieldSettings", field, contentDir),
                                  LoadReferenced<PlayerSettings>(reader, "playerSettings", player, contentDir),
                                  LoadReferenced<CubeSettings>(reader, "cubeSettings", cube, contentDir),
                                  LoadReferenced<Levels::LevelsSettings>(reader, "levelsSettings", levels, contentDir),
                                  LoadReferenced<CameraSettings>(reader, "cameraSettings", camera, contentDir),
                                  LoadReferenced<UISettings>(reader, "uiSettings", ui, contentDir));
}

}  // namespace

template <class Record>
LoadResult<Record> SettingsLoader::Load(const std::filesystem::path& file) {
    return JsonReader::Run<Record>(file.string(),
                                   [&](JsonReader& reader) { return ReadRecord<Record>(reader, reader.ReadFile(file)); });
}

template <class Record>
LoadResult<Record> SettingsLoader::Parse(std::string_view text, const std::string& fileName) {
    return JsonReader::Run<Record>(fileName, [&](JsonReader& reader) { return ReadRecord<Record>(reader, text); });
}

LoadResult<GameSettingsAggregator> SettingsLoader::LoadGameSettingsAggregator(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / AggregatorFile;
    return JsonReader::Run<GameSettingsAggregator>(file.string(), [&](JsonReader& reader) {
        return ReadAggregator(reader, reader.ReadFile(file), contentDir);
    });
}

LoadResult<GameSettingsAggregator> SettingsLoader::ParseGameSettingsAggregator(std::string_view text,
                                                                                const std::string& fileName,
                                                                                const std::filesystem::path& contentDir) {
    return JsonReader::Run<GameSettingsAggregator>(
        fileName, [&](JsonReader& reader) { return ReadAggregator(reader, text, contentDir); });
}

bool SettingsLoader::IsAssetName(std::string_view name) {
    bool partStart = true;
    for (const char c : name) {
        if (c == '/') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        partStart = false;
    }
    return !partStart;
}

#define EDGEFALL_SETTINGS_RECORD(Record)                                                      \
    template LoadResult<Record> SettingsLoader::Load<Record>(const std::filesystem::path&); \
    template LoadResult<Record> SettingsLoader::Parse<Record>(std::string_view, const std::string&);
EDGEFALL_SETTINGS_RECORD(GameSettings)
EDGEFALL_SETTINGS_RECORD(FieldSettings)
EDGEFALL_SETTINGS_RECORD(PlayerSettings)
EDGEFALL_SETTINGS_RECORD(CubeSettings)
EDGEFALL_SETTINGS_RECORD(CameraSettings)
EDGEFALL_SETTINGS_RECORD(UISettings)
EDGEFALL_SETTINGS_RECORD(LevelBarSettings)
#undef EDGEFALL_SETTINGS_RECORD

}  // namespace Settings

#include "app/game_content.h"

#include <utility>
#include <vector>

#include "app/par_table_loader.h"
#include "engine/analytics_key_reader.h"
#include "settings/json_reader.h"
#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"

namespace App {
namespace {

using Settings::Json;
using Settings::JsonReader;
using Settings::ObjectReader;

// Takes the warnings of a finished load, and its error if it failed.
template <class T>
bool Take(Settings::LoadResult<T>& result, std::vector<std::string>& warnings, std::string& error) {
    warnings.insert(warnings.end(), result.Warnings().begin(), result.Warnings().end());
    if (!result) error = result.Error();
    return result.Ok();
}

}  // namespace

Settings::LoadResult<SceneSettings> LoadSceneSettings(const std::filesystem::path& file) {
    return JsonReader::Run<SceneSettings>(file.string(), [&](JsonReader& reader) {
        const Json json = reader.Parse(reader.ReadFile(file));
        ObjectReader fields(reader, json, "");
        SceneSettings s;
        fields("backgroundTopColor", s.backgroundTopColor);
        fields("backgroundBottomColor", s.backgroundBottomColor);
        fields("cameraFieldOfView", s.cameraFieldOfView);
        fields("playerTrailColor", s.playerTrailColor);
        fields("levelBadgeColor", s.levelBadgeColor);
        fields("confettiColor", s.confettiColor);
        fields("confettiSecondColor", s.confettiSecondColor);
        fields("levelCompleteText", s.levelCompleteText);
        fields("buttonHintColor", s.buttonHintColor);
        fields("panelColor", s.panelColor);
        fields("panelBackdropColor", s.panelBackdropColor);
        fields("reducedMotionTimeScale", s.reducedMotionTimeScale, 0, 1);
        fields.Finish();
        if (!(s.cameraFieldOfView > 0 && s.cameraFieldOfView < 180)) {
            reader.Fail("/cameraFieldOfView", "must lie between 0 and 180 degrees, not " + Json(s.cameraFieldOfView).dump());
        }
        return s;
    });
}

using Materials = std::map<std::string, std::shared_ptr<Engine::Material>>;

Settings::LoadResult<Materials> LoadMaterials(const std::filesystem::path& file) {
    return JsonReader::Run<Materials>(file.string(), [&](JsonReader& reader) {
        const Json json = reader.Parse(reader.ReadFile(file));
        if (!json.is_object()) {
            reader.Fail(JsonReader::Place(""), "expected an object of materials by name, found " + JsonReader::Describe(json));
        }
        Materials materials;
        for (const auto& [name, entry] : json.items()) {
            const std::string pointer = JsonReader::Child("", name);
            ObjectReader fields(reader, entry, pointer);
            std::string shader;
            Engine::Rgba color;
            fields("shader", shader);
            fields("color", color);
            fields.Finish();
            if (shader != Engine::Material::Lit && shader != Engine::Material::Unlit) {
                reader.Fail(JsonReader::Child(pointer, "shader"), "must be \"Lit\" or \"Unlit\", not " + Json(shader).dump());
            }
            auto material = std::make_shared<Engine::Material>(name, shader);
            material->SetColor(color);
            materials.emplace(name, std::move(material));
        }
        return materials;
    });
}

namespace {

// The key's file is read by the engine's reader, which never quotes the file in a message.
Settings::LoadResult<std::string> LoadApplicationKey(const std::filesystem::path& file) {
    return JsonReader::Run<std::string>(file.string(), [&](JsonReader& reader) {
        Engine::AnalyticsKeyRead read = Engine::AnalyticsKeyRead::FromText(reader.ReadFile(file));
        for (const std::string& warning : read.warnings) reader.Warn("", warning);
        if (!read.key) reader.Fail(read.place, read.error);
        return std::move(*read.key);
    });
}

// The aggregator's references as file names. The aggregator has loaded, so its file reads and
// every reference is an asset name.
std::map<std::string, std::string> RecordFiles(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / Settings::SettingsLoader::AggregatorFile;
    auto names = JsonReader::Run<std::map<std::string, std::string>>(file.string(), [&](JsonReader& reader) {
        std::map<std::string, std::string> files;
        const Json json = reader.Parse(reader.ReadFile(file));
        for (const auto& [key, name] : json.items()) {
            if (name.is_string()) files[key] = name.get<std::string>() + ".json";
        }
        return files;
    });
    return names ? std::move(names).Value() : std::map<std::string, std::string>();
}

}  // namespace

Settings::LoadResult<GameContent> GameContent::Load(const std::filesystem::path& contentDir,
                                                    const std::filesystem::path& levelsFile) {
    std::vector<std::string> warnings;
    std::string error;
    GameContent content;
    const auto failed = [&] { return Settings::LoadResult<GameContent>::Failed(error, warnings); };

    auto aggregator = Settings::SettingsLoader::LoadGameSettingsAggregator(contentDir);
    if (!Take(aggregator, warnings, error)) return failed();
    content.settings = std::make_shared<Settings::GameSettingsAggregator>(std::move(aggregator).Value());
    content.recordFiles = RecordFiles(contentDir);
    if (!levelsFile.empty()) {
        auto levels = Settings::Levels::LevelsLoader::Load(levelsFile);
        if (!Take(levels, warnings, error)) return failed();
        const Settings::GameSettingsAggregator& s = *content.settings;
        content.settings = std::make_shared<Settings::GameSettingsAggregator>(
            s.GameSettings(), s.FieldSettings(), s.PlayerSettings(), s.CubeSettings(),
            std::make_shared<Settings::Levels::LevelsSettings>(std::move(levels).Value()), s.CameraSettings(),
            s.UISettings());
        content.recordFiles["levelsSettings"] = levelsFile.string();
    }

    auto bar = Settings::SettingsLoader::Load<Settings::LevelBarSettings>(contentDir / Settings::SettingsLoader::LevelBarSettingsFile);
    if (!Take(bar, warnings, error)) return failed();
    content.levelBarSettings = std::make_shared<const Settings::LevelBarSettings>(std::move(bar).Value());

    auto scene = LoadSceneSettings(contentDir / SceneSettings::File);
    if (!Take(scene, warnings, error)) return failed();
    content.scene = std::move(scene).Value();

    auto materials = LoadMaterials(contentDir / MaterialsFile);
    if (!Take(materials, warnings, error)) return failed();
    content.materials = std::move(materials).Value();

    auto key = LoadApplicationKey(contentDir / AnalyticsSettingsFile);
    if (!Take(key, warnings, error)) return failed();
    content.analyticsApplicationKey = std::move(key).Value();

    // The solutions describe the content's own level list; a list from elsewhere has no par.
    const Settings::GameSettingsAggregator& s = *content.settings;
    if (levelsFile.empty() && s.LevelsSettings()) {
        const bool cubesPush = s.CubeSettings() && s.CubeSettings()->CanMoveAnotherPart();
        content.pars = ParTableLoader::Load(contentDir / ParTableLoader::File, *s.LevelsSettings(), cubesPush, warnings);
    } else {
        content.pars = std::make_shared<const Game::ParTable>();
    }

    return Settings::LoadResult<GameContent>::Loaded(std::move(content), std::move(warnings));
}

}  // namespace App

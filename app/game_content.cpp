/*
 * Reads the content folder into one GameContent, stopping at the first part that fails.
 * GameContent::Load runs the loaders one after another, and Take moves the warnings and error of
 * each result into two locals that the failure and success paths share. The order matters: the
 * camera check needs both the aggregator's camera record and the scene's own settings, and the
 * pars need the final level list. The JSON files parsed here go through JsonReader::Run, whose
 * lambda builds the value and reports a wrong one through the reader, so that a message can name
 * the place.
 */
#include "app/game_content.h"

#include <optional>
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
    // Warnings are taken before the outcome is looked at, so those of a failed load are kept too.
    // Callers may move the value out of the result only after this function has returned true.
    warnings.insert(warnings.end(), result.Warnings().begin(), result.Warnings().end());
    if (!result) error = result.Error();
    return result.Ok();
}

}  // namespace

// The settings are filled in a local and returned only after Finish. The numeric arguments after a
// field are the inclusive limits for its value; fields without them, such as hintLastLevel, get no
// limit here.
Settings::LoadResult<SceneSettings> LoadSceneSettings(const std::filesystem::path& file) {
    return JsonReader::Run<SceneSettings>(file.string(), [&](JsonReader& reader) {
        const Json json = reader.Parse(reader.ReadFile(file));
        ObjectReader fields(reader, json, "");
        SceneSettings s;
        fields("backgroundTopColor", s.backgroundTopColor);
        fields("backgroundBottomColor", s.backgroundBottomColor);
        // This limits the scene's own angle alone. The camera settings add an extra to it, so the
        // sum is checked again in CameraViewProblem: 170 passes here, but with an extra of 15 it
        // gives 185 and is refused there.
        fields("cameraFieldOfView", s.cameraFieldOfView, Settings::Range{1, 179});
        fields("playerTrailColor", s.playerTrailColor);
        fields("playerFaceColor", s.playerFaceColor);
        fields("playerTrailWidth", s.playerTrailWidth, 0, 10);
        fields("playerTrailTime", s.playerTrailTime, 0, 10);
        fields("levelBadgeColor", s.levelBadgeColor);
        fields("confettiColor", s.confettiColor);
        fields("confettiSecondColor", s.confettiSecondColor);
        fields("levelCompleteText", s.levelCompleteText);
        fields("buttonHintColor", s.buttonHintColor);
        fields("panelColor", s.panelColor);
        fields("panelBackdropColor", s.panelBackdropColor);
        fields("dangerColor", s.dangerColor);
        fields("reducedMotionTimeScale", s.reducedMotionTimeScale, 0, 1);
        fields("starColor", s.starColor);
        fields("starEmptyColor", s.starEmptyColor);
        fields("slabColor", s.slabColor);
        fields("pitRimColor", s.pitRimColor);
        fields("pitFloorColor", s.pitFloorColor);
        fields("hintArrowColor", s.hintArrowColor);
        fields("hintIdleSeconds", s.hintIdleSeconds, 0, 600);
        fields("hintLastLevel", s.hintLastLevel);
        fields("controlMinimumInches", s.controlMinimumInches, 0, 2);
        fields("controlMinimumPoints", s.controlMinimumPoints, 0, 400);
        fields("controlGapPoints", s.controlGapPoints, 0, 200);
        fields("boardMargin", s.boardMargin, 0, 0.3f);
        fields.Finish();
        return s;
    });
}

using Materials = std::map<std::string, std::shared_ptr<Engine::Material>>;

// Builds one shared material for each entry, with its key as the name. The map is returned only
// when the loop has gone through every entry, so one bad entry fails the whole set.
Settings::LoadResult<Materials> LoadMaterials(const std::filesystem::path& file) {
    return JsonReader::Run<Materials>(file.string(), [&](JsonReader& reader) {
        const Json json = reader.Parse(reader.ReadFile(file));
        // The root is checked by hand because items() walks an array as well, with the indices as
        // keys, and a list would otherwise give materials called 0, 1 and so on.
        if (!json.is_object()) {
            reader.Fail(JsonReader::Place(""),
                        "expected an object of materials by name, found " + JsonReader::Describe(json));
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
            // The shader name must match exactly, including case. A name left empty is refused
            // here as well.
            if (shader != Engine::Material::Lit && shader != Engine::Material::Unlit) {
                reader.Fail(JsonReader::Child(pointer, "shader"),
                            "must be \"Lit\" or \"Unlit\", not " + Json(shader).dump());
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
    // Warnings are handed over before the key is tested, so they are reported even when the key is
    // refused. The dereference at the end relies on Fail leaving the lambda.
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
        // Entries that are not strings, such as a null reference, are skipped and so have no file
        // in the map. The names stay relative to the content folder.
        for (const auto& [key, name] : json.items()) {
            if (name.is_string()) files[key] = name.get<std::string>() + ".json";
        }
        return files;
    });
    // A failed read gives an empty map instead of failing the load, since the names only serve
    // messages. Users of the map must therefore cope with a missing key, as CameraViewProblem does
    // with its plain "camera settings".
    return names ? std::move(names).Value() : std::map<std::string, std::string>();
}

// The view angle the framing works with is the scene camera's plus the camera settings' extra, and
// the framing needs the camera tilted down by more than half of it (and at most straight down).
std::optional<std::string> CameraViewProblem(const GameContent& content, const std::filesystem::path& contentDir) {
    // A missing camera record is no problem at this point; ResolveLevelAssets refuses it later,
    // when the scene is built.
    const Settings::CameraSettings* camera = content.settings->CameraSettings().get();
    if (!camera) return std::nullopt;
    const auto file = content.recordFiles.find("cameraSettings");
    // This reader parses nothing. It only puts the file's name into the messages below.
    const JsonReader reader(file == content.recordFiles.end() ? std::string("camera settings")
                                                              : (contentDir / file->second).string());
    const float view = content.scene.cameraFieldOfView + camera->CameraAdditionalFov();
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(view >= 1 && view <= 179)) {
        return reader.Message("/cameraAdditionalFov", "with cameraFieldOfView " +
                                                          JsonReader::Number(content.scene.cameraFieldOfView) +
                                                          " the view angle would be " + JsonReader::Number(view) +
                                                          " degrees; it must lie within [1, 179]");
    }
    const float tilt = camera->CameraTargetRotation().x;
    // With a scene angle of 60 and an extra of 10 the view is 70, so the tilt must be above 35: 35
    // itself is refused, 36 and 90 pass.
    if (!(tilt > view / 2 && tilt <= 90)) {
        return reader.Message("/cameraTargetRotation/x", "a tilt of " + JsonReader::Number(tilt) +
                                                             " degrees cannot frame the board with a view angle of " +
                                                             JsonReader::Number(view) + "; it must lie above " +
                                                             JsonReader::Number(view / 2) + " and at most 90");
    }
    return std::nullopt;
}

}  // namespace

Settings::LoadResult<GameContent> GameContent::Load(const std::filesystem::path& contentDir,
                                                    const std::filesystem::path& levelsFile) {
    std::vector<std::string> warnings;
    std::string error;
    GameContent content;
    // Captures by reference, so each call reports the error and the warnings as they stand at that
    // moment.
    const auto failed = [&] { return Settings::LoadResult<GameContent>::Failed(error, warnings); };

    auto aggregator = Settings::SettingsLoader::LoadGameSettingsAggregator(contentDir);
    if (!Take(aggregator, warnings, error)) return failed();
    content.settings = std::make_shared<Settings::GameSettingsAggregator>(std::move(aggregator).Value());
    content.recordFiles = RecordFiles(contentDir);
    // Only the level list is exchanged; the other records are passed on to a new aggregator. The
    // reference s points into the old one, which lives until the assignment is done, so s must not
    // be used after it.
    if (!levelsFile.empty()) {
        auto levels = Settings::Levels::LevelsLoader::Load(levelsFile);
        if (!Take(levels, warnings, error)) return failed();
        const Settings::GameSettingsAggregator& s = *content.settings;
        content.settings = std::make_shared<Settings::GameSettingsAggregator>(
            s.GameSettings(), s.FieldSettings(), s.PlayerSettings(), s.CubeSettings(),
            std::make_shared<Settings::Levels::LevelsSettings>(std::move(levels).Value()), s.CameraSettings(),
            s.UISettings());
        // This path is kept as the caller gave it, unlike the other entries, so it must not be
        // joined to the content folder.
        content.recordFiles["levelsSettings"] = levelsFile.string();
    }

    auto bar = Settings::SettingsLoader::Load<Settings::LevelBarSettings>(
        contentDir / Settings::SettingsLoader::LevelBarSettingsFile);
    if (!Take(bar, warnings, error)) return failed();
    content.levelBarSettings = std::make_shared<const Settings::LevelBarSettings>(std::move(bar).Value());

    auto scene = LoadSceneSettings(contentDir / SceneSettings::File);
    if (!Take(scene, warnings, error)) return failed();
    content.scene = std::move(scene).Value();
    // Runs once the scene settings are stored in content, because it adds their angle to the
    // camera record's. It works outside JsonReader::Run, so the message is logged here.
    if (auto problem = CameraViewProblem(content, contentDir)) {
        error = *problem;
        Engine::Log::Error(error);
        return failed();
    }

    auto materials = LoadMaterials(contentDir / MaterialsFile);
    if (!Take(materials, warnings, error)) return failed();
    content.materials = std::move(materials).Value();

    auto key = LoadApplicationKey(contentDir / AnalyticsSettingsFile);
    if (!Take(key, warnings, error)) return failed();
    content.analyticsApplicationKey = std::move(key).Value();

    // The solutions describe the content's own level list; a list from elsewhere has no par.
    const Settings::GameSettingsAggregator& s = *content.settings;
    if (levelsFile.empty() && s.LevelsSettings()) {
        // Without cube settings, cubes count as not pushing each other.
        const bool cubesPush = s.CubeSettings() && s.CubeSettings()->CanMoveAnotherPart();
        content.pars =
            ParTableLoader::Load(contentDir / ParTableLoader::File, *s.LevelsSettings(), cubesPush, warnings);
    } else {
        // An empty table instead of a null pointer, so that the parts given the pars find an
        // object here too.
        content.pars = std::make_shared<const Game::ParTable>();
    }

    return Settings::LoadResult<GameContent>::Loaded(std::move(content), std::move(warnings));
}

}  // namespace App

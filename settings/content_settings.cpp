/*
 * Loads the content folder into one ContentSettings, one file after another, and stops at the
 * first that fails. Each loader returns a LoadResult; Take moves its warnings and error into the
 * two locals of ContentSettings::Load, from which any failure is built, so a failed load still
 * carries the warnings gathered before it. The order matters in one place: the camera check
 * compares the aggregator's camera record with the scene's settings, so it runs once both are in
 * place. Materials and the analytics key have loaders of their own here because their files are
 * not read as records.
 */
#include "settings/content_settings.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/analytics_key_reader.h"
#include "settings/json_reader.h"
#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"

namespace Settings {
namespace {

// Takes the warnings of a finished load, and its error if it failed.
template <class T>
bool Take(LoadResult<T>& result, std::vector<std::string>& warnings, std::string& error) {
    // Warnings are taken before the outcome is looked at, so those of a failed load are kept too.
    // The result's value stays in place for the caller to move out once this returns true.
    warnings.insert(warnings.end(), result.Warnings().begin(), result.Warnings().end());
    if (!result) error = result.Error();
    return result.Ok();
}

// The view angle the framing works with is the scene camera's plus the camera settings' extra, and
// the framing needs the camera tilted down by more than half of it (and at most straight down).
std::optional<std::string> CameraViewProblem(const ContentSettings& content, const std::filesystem::path& contentDir) {
    // Without a camera record there is nothing to check, and that counts as no problem.
    const CameraSettings* camera = content.settings->CameraSettings().get();
    if (!camera) return std::nullopt;
    // The reader parses nothing here; it only gives the message the same form as a load error,
    // with the record's file in front, or a general name when no file is recorded for it.
    const auto file = content.recordFiles.find("cameraSettings");
    const JsonReader reader(file == content.recordFiles.end() ? std::string("camera settings")
                                                              : (contentDir / file->second).string());
    const float view = content.scene.cameraFieldOfView + camera->CameraAdditionalFov();
    // Each value passes its own range check, yet the sum can still be unusable: a field of view of
    // 60 with an extra of -70 gives -10. Written as a negated range so that NaN, which fails every
    // comparison, is refused as well.
    if (!(view >= 1 && view <= 179)) {
        return reader.Message("/cameraAdditionalFov", "with cameraFieldOfView " +
                                                          JsonReader::Number(content.scene.cameraFieldOfView) +
                                                          " the view angle would be " + JsonReader::Number(view) +
                                                          " degrees; it must lie within [1, 179]");
    }
    const float tilt = camera->CameraTargetRotation().x;
    // The limit depends on the view angle just checked: with a view of 60 degrees a tilt of 30 is
    // refused, while 31 and 90 pass. The negation refuses NaN here too.
    if (!(tilt > view / 2 && tilt <= 90)) {
        return reader.Message("/cameraTargetRotation/x", "a tilt of " + JsonReader::Number(tilt) +
                                                             " degrees cannot frame the board with a view angle of " +
                                                             JsonReader::Number(view) + "; it must lie above " +
                                                             JsonReader::Number(view / 2) + " and at most 90");
    }
    return std::nullopt;
}

}  // namespace

// Builds one material per member of the file's top-level object, with the member's name as both
// the map key and the material's own name.
LoadResult<Materials> LoadMaterials(const std::filesystem::path& file) {
    return JsonReader::Run<Materials>(file.string(), [&](JsonReader& reader) {
        const Json json = reader.Parse(reader.ReadFile(file));
        // The names are free, so there is no fixed set of fields for an ObjectReader to check at
        // this level; the form has to be tested before Members is walked.
        if (!json.IsObject()) {
            reader.Fail(JsonReader::Place(""),
                        "expected an object of materials by name, found " + JsonReader::Describe(json));
            return Materials{};
        }
        Materials materials;
        for (const auto& [name, entry] : json.Members()) {
            const std::string pointer = JsonReader::Child("", name);
            ObjectReader fields(reader, entry, pointer);
            std::string shader;
            Engine::Rgba color;
            fields("shader", shader);
            fields("color", color);
            fields.Finish();
            if (shader != Engine::Material::Lit && shader != Engine::Material::Unlit) {
                reader.Fail(JsonReader::Child(pointer, "shader"),
                            "must be \"Lit\" or \"Unlit\", not " + Json(shader).Dump());
            }
            // Stops before a material is made from values that were refused. The loop therefore
            // ends at the first bad entry, and later ones are not examined.
            if (reader.Failed()) return materials;
            auto material = std::make_shared<Engine::Material>(name, shader);
            material->SetColor(color);
            materials.emplace(name, std::move(material));
        }
        return materials;
    });
}

// The key's file is read by the engine's reader, which never quotes the file in a message.
LoadResult<Engine::AnalyticsKeyRead> LoadAnalyticsSettings(const std::filesystem::path& file) {
    return JsonReader::Run<Engine::AnalyticsKeyRead>(file.string(), [&](JsonReader& reader) {
        Engine::AnalyticsKeyRead read = Engine::AnalyticsKeyRead::FromText(reader.ReadFile(file));
        // Warnings are passed on before the key is tested, so they are reported whether or not a
        // key was found.
        for (const std::string& warning : read.warnings) reader.Warn("", warning);
        if (!read.key) reader.Fail(read.place, read.error);
        return read;
    });
}

LoadResult<ContentSettings> ContentSettings::Load(const std::filesystem::path& contentDir,
                                                  const std::filesystem::path& levelsFile) {
    std::vector<std::string> warnings;
    std::string error;
    ContentSettings content;
    // Captures by reference, so each call reports the error and warnings as they stand at that
    // moment; error must be set before it is called.
    const auto failed = [&] { return LoadResult<ContentSettings>::Failed(error, warnings); };

    auto aggregator = SettingsLoader::LoadGameSettingsAggregator(contentDir, &content.recordFiles);
    if (!Take(aggregator, warnings, error)) return failed();
    content.settings = std::make_shared<GameSettingsAggregator>(std::move(aggregator).Value());
    // The aggregator has already been loaded in full by now, so a replacement level list does not
    // excuse a failure there.
    if (!levelsFile.empty()) {
        auto levels = Levels::LevelsLoader::Open(levelsFile);
        if (!Take(levels, warnings, error)) return failed();
        const GameSettingsAggregator& s = *content.settings;
        // The aggregator is built anew with the same records and only the levels exchanged. The
        // new one is complete before the assignment lets go of the old one, which s refers to, so
        // s must not be used after this statement.
        content.settings = std::make_shared<GameSettingsAggregator>(
            s.GameSettings(), s.FieldSettings(), s.PlayerSettings(), s.CubeSettings(),
            std::make_shared<Levels::LevelsSettings>(std::move(levels).Value()), s.CameraSettings(), s.UISettings());
        // Keeps messages about levels pointing at the list in use. This is the path as the caller
        // gave it, not one relative to the content folder.
        content.recordFiles["levelsSettings"] = levelsFile.string();
    }

    auto bar = SettingsLoader::Load<LevelBarSettings>(contentDir / SettingsLoader::LevelBarSettingsFile);
    if (!Take(bar, warnings, error)) return failed();
    content.levelBarSettings = std::make_shared<const LevelBarSettings>(std::move(bar).Value());

    auto scene = SettingsLoader::Load<SceneSettings>(contentDir / SceneSettingsFile);
    if (!Take(scene, warnings, error)) return failed();
    content.scene = std::move(scene).Value();
    // Needs content.settings, content.recordFiles and content.scene, so it cannot move above the
    // scene's load.
    if (auto problem = CameraViewProblem(content, contentDir)) {
        error = *problem;
        Engine::Log::Error(error);
        return failed();
    }

    auto chapters = Chapters::Load(contentDir / Chapters::File);
    if (!Take(chapters, warnings, error)) return failed();
    content.chapters = std::make_shared<const Chapters>(std::move(chapters).Value());

    auto materials = LoadMaterials(contentDir / MaterialsFile);
    if (!Take(materials, warnings, error)) return failed();
    content.materials = std::move(materials).Value();

    auto analytics = LoadAnalyticsSettings(contentDir / AnalyticsSettingsFile);
    if (!Take(analytics, warnings, error)) return failed();
    Engine::AnalyticsKeyRead read = std::move(analytics).Value();
    // The key can be dereferenced without a test because LoadAnalyticsSettings reports a failure
    // when there is none, and Take has returned by then.
    content.analyticsApplicationKey = std::move(*read.key);
    content.analyticsEndpoint = std::move(read.endpoint);

    return LoadResult<ContentSettings>::Loaded(std::move(content), std::move(warnings));
}

}  // namespace Settings

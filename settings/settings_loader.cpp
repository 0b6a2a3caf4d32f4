/*
 * Turns JSON text into settings records and refuses those whose values do not work together.
 * Loading or parsing a record goes through JsonReader::Run into ReadRecord, which fills the fields
 * and then applies the checks across them. The aggregator takes a longer path: it reads the names
 * of seven records, loads each named one, and compares the field's and the player's values once
 * both are there. One JsonReader is passed through these steps and holds the failure state, so
 * after a failure the remaining references are not opened.
 */
#include "settings/settings_loader.h"

#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>

#include "settings/json_reader.h"
#include "settings/levels/levels_loader.h"
#include "settings/record_fields.h"

namespace Settings {
namespace {

// The longest a slide may take per cell, and the longest a cube may take to fall (twice the
// longest cubeFallTime, the fall at top speed): anything slower reads as a frozen game, and a fall
// that starts at rest without gravity never ends.
constexpr float MaxCellSeconds = 2;
constexpr float MaxFallSeconds = 20;
// The speed multiplier at the end of the acceleration, which the whole slide keeps.
constexpr Range AccelerationEnd{0.1f, 10};
// Wider than AccelerationEnd on purpose: along the way the multiplier may be zero or negative, but
// the value at time 1 becomes a divisor in CheckSlideSpeed.
constexpr Range AccelerationValues{-10, 10};

// An empty curve counts as 1, which leaves playerSpeed unchanged in CheckSlideSpeed.
float AccelerationEndValue(const PlayerSettings& player) {
    const Engine::Curve& curve = player.PlayerAccelerationCurve();
    return curve.Empty() ? 1.0f : curve.Evaluate(1);
}

// What a record's ranges alone cannot say: checks across the fields of one record.
template <class Record>
void CheckRecord(JsonReader&, const Record&) {}

// Tests the curve's value at times 0, 0.01, 0.02 and so on to 1, then holds the end to its
// narrower range. A specialization must be declared before the first use that would instantiate
// the general template, so keep new ones above the loading code.
template <>
void CheckRecord(JsonReader& reader, const PlayerSettings& player) {
    const Engine::Curve& curve = player.PlayerAccelerationCurve();
    if (curve.Empty()) return;
    // Counting in whole steps makes the last sample exactly 1; adding 0.01 repeatedly would drift.
    for (int k = 0; k <= 100; ++k) {
        const float value = curve.Evaluate(static_cast<float>(k) / 100);
        // Contains is false for NaN, so a curve that yields one is refused too.
        if (!AccelerationValues.Contains(value)) {
            reader.Fail("/playerAccelerationCurve", "reaches " + JsonReader::Number(value) + " at time " +
                                                        JsonReader::Number(static_cast<float>(k) / 100) +
                                                        "; from time 0 to 1 it must stay within " +
                                                        JsonReader::Describe(AccelerationValues));
            return;
        }
    }
    const float end = AccelerationEndValue(player);
    if (!AccelerationEnd.Contains(end)) {
        reader.Fail("/playerAccelerationCurve", "ends at " + JsonReader::Number(end) +
                                                    " at time 1, and the block slides at that share of playerSpeed; "
                                                    "it must lie within " +
                                                    JsonReader::Describe(AccelerationEnd));
    }
}

// How long a cube takes to fall its depth (cubeFallTime x y): its speed starts at x and rises by
// gravity each second up to y; with gravity 0 or less, or x at or above y, it keeps x throughout.
float FallSeconds(const CubeSettings& cube) {
    const Engine::Float2 speeds = cube.CubeFallSpeedRange();
    const float depth = cube.CubeFallTime() * speeds.y;
    if (depth <= 0) return 0;
    const float g = cube.Gravity();
    // Without a ramp, a start speed of 0 gives infinity here, which the caller's limit refuses.
    if (!(g > 0 && speeds.y > speeds.x)) return depth / speeds.x;
    // With x 2, y 10, gravity 4 and cubeFallTime 2, the depth is 20. The ramp lasts (10 - 2) / 4 =
    // 2 s and covers 6 x 2 = 12, so the other 8 pass at full speed: 2 + 0.8 = 2.8 s.
    const float rampSeconds = (speeds.y - speeds.x) / g;
    const float rampDepth = (speeds.x + speeds.y) / 2 * rampSeconds;
    // The cube lands before reaching y, so the time solves depth = x t + g t² / 2. With the speeds
    // and gravity above and a depth of 4: (sqrt(4 + 32) - 2) / 4 = 1 s.
    if (rampDepth >= depth) return (std::sqrt(speeds.x * speeds.x + 2 * g * depth) - speeds.x) / g;
    return rampSeconds + (depth - rampDepth) / speeds.y;
}

template <>
void CheckRecord(JsonReader& reader, const CubeSettings& cube) {
    const float seconds = FallSeconds(cube);
    // Written as a negated comparison so that NaN fails as well; seconds > MaxFallSeconds would
    // let it through.
    if (!(seconds <= MaxFallSeconds)) {
        // The value to change: the rise when there is one, else the start speed.
        const bool rises = cube.Gravity() > 0 && cube.CubeFallSpeedRange().y > cube.CubeFallSpeedRange().x;
        // The test for a rise must match the one in FallSeconds, or the message would point at a
        // key that does not set the time.
        reader.Fail(rises ? "/gravity" : "/cubeFallSpeedRange/x",
                    "a falling cube would take " + JsonReader::Number(seconds) +
                        " s to fall its depth (cubeFallTime times y, from the start "
                        "speed x rising by gravity to y); at most " +
                        JsonReader::Number(MaxFallSeconds) + " s");
    }
}

template <class Record>
Record ReadRecord(JsonReader& reader, std::string_view text) {
    const Json json = reader.Parse(text);
    ObjectReader fields(reader, json, "");
    Record record;
    RecordFields::Visit(record, fields);
    fields.Finish();
    // The cross-field checks divide and take roots, so they run only on fields that were read
    // without a failure.
    if (!reader.Failed()) CheckRecord(reader, record);
    return record;
}

// Checks across records: the time one cell of a slide takes at the block's final speed.
void CheckSlideSpeed(JsonReader& reader, const std::shared_ptr<FieldSettings>& field,
                     const std::shared_ptr<PlayerSettings>& player, const std::string& playerFile) {
    // A record the aggregator leaves unnamed is null, and then there is no pair to compare.
    if (!field || !player) return;
    // With a part size of 1, a playerSpeed of 0.8 and a curve ending at 0.5, a cell takes 1 / 0.4
    // = 2.5 s and is refused.
    const float seconds = field->FieldPartSize() / (player->PlayerSpeed() * AccelerationEndValue(*player));
    if (!(seconds <= MaxCellSeconds)) {
        // The message is built by a reader for the player's file, so it names the file holding the
        // value rather than the aggregator.
        reader.FailWith(JsonReader(playerFile)
                            .Message("/playerSpeed", "one cell would take " + JsonReader::Number(seconds) +
                                                         " s (fieldPartSize over playerSpeed times the end of "
                                                         "playerAccelerationCurve); at most " +
                                                         JsonReader::Number(MaxCellSeconds) + " s"));
    }
}

// The branch not taken is discarded at compile time, so Load is never instantiated for
// LevelsSettings.
template <class Record>
LoadResult<Record> LoadAsset(const std::filesystem::path& file) {
    if constexpr (std::is_same_v<Record, Levels::LevelsSettings>) {
        // Each layout is read when it is first wanted: the game's start reads the one it opens on.
        return Levels::LevelsLoader::Open(file);
    } else {
        return SettingsLoader::Load<Record>(file);
    }
}

// The record an aggregator field names; empty when the name is.
template <class Record>
std::shared_ptr<Record> LoadReferenced(JsonReader& reader, std::string_view key, const std::string& name,
                                       const std::filesystem::path& contentDir) {
    if (name.empty() || reader.Failed()) return nullptr;
    // Must come before the path is built: joining an absolute path would replace contentDir, and
    // ".." would climb out of it.
    if (!SettingsLoader::IsAssetName(name)) {
        reader.Fail(JsonReader::Child("", key), Json(name).Dump() +
                                                    " is not an asset name: use lower-case letters, digits and _ in "
                                                    "parts separated by /");
        return nullptr;
    }
    LoadResult<Record> result = LoadAsset<Record>(contentDir / (name + ".json"));
    // Passed on before the result is tested, so the warnings of a file that then fails are kept.
    reader.AddLoggedWarnings(result.Warnings());
    if (!result) {
        reader.FailLogged(result.Error());
        return nullptr;
    }
    return std::make_shared<Record>(std::move(result).Value());
}

// Works in two phases: all names are read and the object finished first, and record files are
// opened only if that succeeded.
GameSettingsAggregator ReadAggregator(JsonReader& reader, std::string_view text,
                                      const std::filesystem::path& contentDir,
                                      SettingsLoader::RecordFiles* recordFiles) {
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
    if (reader.Failed()) return {};
    // Filled before any record is loaded, so the caller learns the files even when one of them
    // fails. Existing entries under other keys stay, and unnamed records add none.
    if (recordFiles) {
        const std::pair<const char*, const std::string*> names[] = {
            {"gameSettings", &game}, {"fieldSettings", &field},   {"playerSettings", &player},
            {"cubeSettings", &cube}, {"levelsSettings", &levels}, {"cameraSettings", &camera},
            {"uiSettings", &ui}};
        for (const auto& [key, name] : names) {
            if (!name->empty()) (*recordFiles)[key] = *name + ".json";
        }
    }
    auto gameRecord = LoadReferenced<GameSettings>(reader, "gameSettings", game, contentDir);
    auto fieldRecord = LoadReferenced<FieldSettings>(reader, "fieldSettings", field, contentDir);
    auto playerRecord = LoadReferenced<PlayerSettings>(reader, "playerSettings", player, contentDir);
    // A failed load also leaves a null pointer, so the failure is tested here before the records
    // are compared.
    if (!reader.Failed())
        CheckSlideSpeed(reader, fieldRecord, playerRecord, (contentDir / (player + ".json")).string());
    auto cubeRecord = LoadReferenced<CubeSettings>(reader, "cubeSettings", cube, contentDir);
    auto levelsRecord = LoadReferenced<Levels::LevelsSettings>(reader, "levelsSettings", levels, contentDir);
    auto cameraRecord = LoadReferenced<CameraSettings>(reader, "cameraSettings", camera, contentDir);
    auto uiRecord = LoadReferenced<UISettings>(reader, "uiSettings", ui, contentDir);
    return GameSettingsAggregator(std::move(gameRecord), std::move(fieldRecord), std::move(playerRecord),
                                  std::move(cubeRecord), std::move(levelsRecord), std::move(cameraRecord),
                                  std::move(uiRecord));
}

}  // namespace

template <class Record>
LoadResult<Record> SettingsLoader::Load(const std::filesystem::path& file) {
    return JsonReader::Run<Record>(
        file.string(), [&](JsonReader& reader) { return ReadRecord<Record>(reader, reader.ReadFile(file)); });
}

// Same steps as Load without reading a file; fileName serves only as the label given to the
// reader.
template <class Record>
LoadResult<Record> SettingsLoader::Parse(std::string_view text, const std::string& fileName) {
    return JsonReader::Run<Record>(fileName, [&](JsonReader& reader) { return ReadRecord<Record>(reader, text); });
}

LoadResult<GameSettingsAggregator> SettingsLoader::LoadGameSettingsAggregator(const std::filesystem::path& contentDir,
                                                                              RecordFiles* recordFiles) {
    const std::filesystem::path file = contentDir / AggregatorFile;
    return JsonReader::Run<GameSettingsAggregator>(file.string(), [&](JsonReader& reader) {
        return ReadAggregator(reader, reader.ReadFile(file), contentDir, recordFiles);
    });
}

// Only the aggregator's own text comes from memory; the records it names are still read from
// contentDir.
LoadResult<GameSettingsAggregator> SettingsLoader::ParseGameSettingsAggregator(std::string_view text,
                                                                               const std::string& fileName,
                                                                               const std::filesystem::path& contentDir,
                                                                               RecordFiles* recordFiles) {
    return JsonReader::Run<GameSettingsAggregator>(
        fileName, [&](JsonReader& reader) { return ReadAggregator(reader, text, contentDir, recordFiles); });
}

// partStart is true while the current part has no characters. "a/b_1" passes; "/a" and "a//b" fail
// at a slash, while "a/" and the empty name fail at the final return.
bool SettingsLoader::IsAssetName(std::string_view name) {
    bool partStart = true;
    for (const char c : name) {
        if (c == '/') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        // Explicit ranges keep the test independent of the locale and shut out dots, backslashes
        // and capitals.
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        partStart = false;
    }
    return !partStart;
}

// The template bodies are in this source file, so other sources can link only against the records
// instantiated here; a new record type needs its own line.
#define EDGEFALL_SETTINGS_RECORD(Record)                                                    \
    template LoadResult<Record> SettingsLoader::Load<Record>(const std::filesystem::path&); \
    template LoadResult<Record> SettingsLoader::Parse<Record>(std::string_view, const std::string&);
EDGEFALL_SETTINGS_RECORD(GameSettings)
EDGEFALL_SETTINGS_RECORD(FieldSettings)
EDGEFALL_SETTINGS_RECORD(PlayerSettings)
EDGEFALL_SETTINGS_RECORD(CubeSettings)
EDGEFALL_SETTINGS_RECORD(CameraSettings)
EDGEFALL_SETTINGS_RECORD(UISettings)
EDGEFALL_SETTINGS_RECORD(LevelBarSettings)
EDGEFALL_SETTINGS_RECORD(SceneSettings)
#undef EDGEFALL_SETTINGS_RECORD

}  // namespace Settings

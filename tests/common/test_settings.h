/*
 * Holds one flat set of tunable values and turns them into settings records on demand. A test
 * changes the fields it cares about and then asks for a single record or the whole aggregator.
 * Each request writes the current values as JSON and parses that text, so a field changed
 * afterwards does not reach records already handed out. A parse error or a warning fails the
 * running test, so the JSON written here has to stay in step with what the loader accepts.
 */
#pragma once
// Settings records for tests, made the way the game makes them: written as designer JSON and read
// by the settings loader. The defaults make round numbers: cells of 1, a block at 8 cells per
// second after a 1/8 s ramp, cubes that fall 10 units in about 1.16 s.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/math_types.h"
#include "settings/camera_settings.h"
#include "settings/cube_settings.h"
#include "settings/field_settings.h"
#include "settings/game_settings_aggregator.h"
#include "settings/player_settings.h"
#include "settings/settings_loader.h"

namespace Testing {

struct TestSettings {
    float fieldPartSize = 1;
    float fieldHeight = 0.5f;
    Engine::Rgba fieldColor{0.6f, 0.8f, 0.9f, 1};
    Engine::Rgba fieldOutLineColor{0.2f, 0.4f, 0.5f, 1};
    float fieldOutLineSize = 1;

    float playerSpeed = 8;
    float playerSize = 0.8f;
    float accelerationTime = 0.125f;
    // Keys of the acceleration curve as JSON; a straight line from 0 to 1.
    std::string playerAccelerationCurve =
        R"([{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1, "outTangent": 0}])";

    float cubeSize = 0.6f;
    bool canMoveAnotherPart = true;
    Engine::Float2 cubeFallSpeedRange{2, 10};
    float cubeFallTime = 1;
    float gravity = 20;

    Engine::Vec3 cameraTargetOffset{0};
    Engine::Vec3 cameraTargetRotation{60, 0, 0};
    float cameraAdditionalFov = 0;

    static std::string Number(float value) {
        char buffer[32];
        // Nine significant digits are enough for a float to survive the trip through text: 0.6f is
        // written as 0.600000024 and reads back as the same float. Infinity and NaN would print as
        // words that JSON does not have, so fields must stay finite.
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
        return buffer;
    }
    static std::string Colour(Engine::Rgba c) {
        return R"({"r": )" + Number(c.r) + R"(, "g": )" + Number(c.g) + R"(, "b": )" + Number(c.b) + R"(, "a": )" +
               Number(c.a) + "}";
    }
    static std::string Pair(float x, float y) { return R"({"x": )" + Number(x) + R"(, "y": )" + Number(y) + "}"; }
    static std::string Triple(Engine::Vec3 v) {
        return R"({"x": )" + Number(v.x) + R"(, "y": )" + Number(v.y) + R"(, "z": )" + Number(v.z) + "}";
    }

    // Returns null when the loader refuses the text. The checks are EXPECT because ASSERT returns
    // from the function without a value and so needs a void one; the test is marked failed but
    // runs on with the null pointer.
    template <class Record>
    static std::shared_ptr<Record> Read(const std::string& json, const std::string& name) {
        Settings::LoadResult<Record> result = Settings::SettingsLoader::Parse<Record>(json, name);
        EXPECT_TRUE(result.Ok()) << result.Error();
        // The streamed message is evaluated only when the check fails, and then the list holds a
        // warning, so front() is never called on an empty list.
        EXPECT_TRUE(result.Warnings().empty()) << name << ": " << result.Warnings().front();
        return result.Ok() ? std::make_shared<Record>(std::move(result).Value()) : nullptr;
    }

    std::shared_ptr<Settings::FieldSettings> Field() const {
        return Read<Settings::FieldSettings>(
            R"({"fieldPartPrefab": "FieldPart", "fieldMaterial": "FieldMaterial", "fieldPartSize": )" +
                Number(fieldPartSize) + R"(, "fieldHeight": )" + Number(fieldHeight) + R"(, "fieldColor": )" +
                Colour(fieldColor) + R"(, "fieldOutLineColor": )" + Colour(fieldOutLineColor) +
                R"(, "fieldOutLineSize": )" + Number(fieldOutLineSize) + "}",
            "field_settings.json");
    }
    // The curve is spliced in as raw text, so playerAccelerationCurve must itself be a valid JSON
    // array of keys.
    std::shared_ptr<Settings::PlayerSettings> Player() const {
        return Read<Settings::PlayerSettings>(
            R"({"playerPrefab": "Player", "playerMaterial": "PlayerMaterial", "playerSpeed": )" + Number(playerSpeed) +
                R"(, "playerSize": )" + Number(playerSize) + R"(, "playerAccelerationCurve": )" +
                playerAccelerationCurve + R"(, "accelerationTime": )" + Number(accelerationTime) + "}",
            "player_settings.json");
    }
    std::shared_ptr<Settings::CubeSettings> Cube() const {
        return Read<Settings::CubeSettings>(
            R"({"cubePrefab": "Cube", "cubeMaterial": "CubeMaterial", "cubeSize": )" + Number(cubeSize) +
                R"(, "canMoveAnotherPart": )" + (canMoveAnotherPart ? "true" : "false") +
                R"(, "cubeFallSpeedRange": )" + Pair(cubeFallSpeedRange.x, cubeFallSpeedRange.y) +
                R"(, "cubeFallTime": )" + Number(cubeFallTime) + R"(, "gravity": )" + Number(gravity) + "}",
            "cube_settings.json");
    }
    // The vertical and horizontal offsets are fixed text rather than fields, so a test cannot vary
    // them through this struct.
    std::shared_ptr<Settings::CameraSettings> Camera() const {
        return Read<Settings::CameraSettings>(R"({"cameraTargetOffset": )" + Triple(cameraTargetOffset) +
                                                  R"(, "cameraTargetRotation": )" + Triple(cameraTargetRotation) +
                                                  R"(, "cameraAdditionalFov": )" + Number(cameraAdditionalFov) +
                                                  R"(, "verticalOffset": 0.5, "horizontalOffset": 0.5})",
                                              "camera_settings.json");
    }

    // What the level reads; the records it does not read stay empty.
    Settings::GameSettingsAggregator Aggregator() const {
        // Arguments go by position, with null in the first, fifth and seventh places. The other
        // records are built afresh on each call, so two aggregators share none of them.
        return Settings::GameSettingsAggregator(nullptr, Field(), Player(), Cube(), nullptr, Camera(), nullptr);
    }
};

}  // namespace Testing

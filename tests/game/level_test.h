#pragma once
// A fresh scene per test with the standard templates, the scene's input manager and game camera,
// stepped at a fixed 1/64 s frame (exact in binary, so frame sums carry no rounding). Builds levels
// from pictures through LevelController::Create and plays them with pointer gestures.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object_store.h"
#include "engine/scene.h"
#include "game/camera_controller.h"
#include "game/input_manager.h"
#include "game/level_assets.h"
#include "game/level_controller.h"
#include "tests/common/fresh_platform.h"
#include "tests/common/level_assets_builder.h"
#include "tests/common/level_picture.h"
#include "tests/common/pointer_gestures.h"
#include "tests/common/test_settings.h"
#include "utilities/object_pool.h"

namespace Testing {

class LevelTest : public ::testing::Test, private FreshPlatform {
protected:
    static constexpr float kFrame = 1.0f / 64;

    // Screen directions of a swipe.
    static constexpr Engine::Vec2 Up{0, 1};
    static constexpr Engine::Vec2 Down{0, -1};
    static constexpr Engine::Vec2 Left{-1, 0};
    static constexpr Engine::Vec2 Right{1, 0};

    void SetUp() override {
        Utilities::ObjectPool::ResetForTests();
        scene = std::make_unique<Engine::Scene>();
        gestures = std::make_unique<PointerGestures>(*scene, kFrame);
        assets = BuildStandardLevelAssets(library);
        input = &scene->CreateObject("Input").AddComponent<Game::InputManager>();
        Engine::SceneObject& cameraObject = scene->CreateObject("Game Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        cameraController = &cameraObject.AddComponent<Game::CameraController>();
        Frame();
    }

    void TearDown() override {
        if (level) level->Dispose();
        level.reset();
        gestures.reset();
        scene.reset();
    }

    void Frame() { scene->Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Whether a piece still moves or falls.
    bool Busy() const {
        if (!level) return false;
        const Game::FieldPartsMovementController& rules = level->MovementRules();
        if (rules.IsMoving(level->PlayerBlock())) return true;
        for (const Game::Cube::CubeEntity* cube : level->Cubes()) {
            const bool falling = cube->GetSceneObject().ActiveSelf() && !rules.IsMovable(*cube);
            if (falling || rules.IsMoving(*cube)) return true;
        }
        return false;
    }
    // Frames until every slide and fall has ended (at most 8 s).
    void Settle() {
        for (int i = 0; i < 512 && Busy(); ++i) Frame();
    }

    Game::LevelController::BuildResult TryBuild(const Settings::Levels::LevelSetting& layout) {
        aggregator = settings.Aggregator();
        return Game::LevelController::Create(aggregator, layout, assets, *input, *cameraController);
    }
    // Disposes the level built before, if any.
    Game::LevelController& Build(const std::vector<std::string>& picture) {
        level.reset();
        Game::LevelController::BuildResult result = TryBuild(LevelPicture(picture));
        if (!result) throw std::runtime_error(result.error);
        level = std::move(result.level);
        return *level;
    }

    // A swipe, then time for what it started to end.
    void Swipe(Engine::Vec2 direction) {
        gestures->Swipe(direction);
        Settle();
    }

    Engine::Int2 PlayerCell() const { return level->PlayerBlock().PositionOnGrid(); }
    // Cells of the cubes still on the board, in generation order.
    std::vector<Engine::Int2> CubeCells() const {
        std::vector<Engine::Int2> cells;
        for (const Game::Cube::CubeEntity* cube : level->Cubes()) {
            if (level->MovementRules().IsMovable(*cube)) cells.push_back(cube->PositionOnGrid());
        }
        return cells;
    }

    Engine::TemplateLibrary library;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<PointerGestures> gestures;
    Game::LevelAssets assets;
    TestSettings settings;
    Settings::GameSettingsAggregator aggregator;
    Game::InputManager* input = nullptr;
    Engine::Camera* camera = nullptr;
    Game::CameraController* cameraController = nullptr;
    std::unique_ptr<Game::LevelController> level;
};

}  // namespace Testing

// Int2 in test messages.
namespace Engine {
inline std::ostream& operator<<(std::ostream& out, Int2 c) { return out << "(" << c.x << ", " << c.y << ")"; }
}  // namespace Engine

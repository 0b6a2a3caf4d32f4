#pragma once
// One run of one level. Building it makes, in this order: the board, the player block, the cubes,
// the movement rules over the cubes (in generation order) and the block (last), the drag handling,
// the fall handling, and the camera framing of the board. It then counts the cubes that fall off
// the board, reports the completion after every fall, and reports the level complete once, when
// the last cube has fallen; from then on drags no longer move the block.
//
// Dispose tears the level down: every piece still in the scene goes back to the pool, once.
//
// A level can also be built at a position of its run (CreateAt): the block and the cubes stand
// where the position says, and the completion counts against the cube count the run started
// with, so that going back to an earlier position gives back its completion.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "game/camera_controller.h"
#include "game/cube/cube_entity.h"
#include "game/cube/cube_fall_controller.h"
#include "game/cube/cube_generator.h"
#include "game/field_entity.h"
#include "game/field_generator.h"
#include "game/field_parts_movement_controller.h"
#include "game/input_manager.h"
#include "game/level_assets.h"
#include "game/player/player_entity.h"
#include "game/player/player_generator.h"
#include "game/player/player_movement_controller.h"
#include "rules/position.h"
#include "rules/swipe.h"
#include "settings/game_settings_aggregator.h"
#include "settings/levels/level_setting.h"

namespace Game {

class LevelController {
public:
    // The level, or the reason it could not be built.
    struct BuildResult {
        std::unique_ptr<LevelController> level;
        std::string error;
        explicit operator bool() const { return level != nullptr; }
    };

    // Builds the level, or says why it cannot be (missing settings or templates, an unplayable
    // layout, a non-positive cell size or speed). Nothing is left half-built: what was taken from
    // the pool is back in it.
    static BuildResult Create(const Settings::GameSettingsAggregator& settings,
                              const Settings::Levels::LevelSetting& levelSetting, const LevelAssets& assets,
                              InputManager& inputManager, CameraController& gameCamera);
    // The same level with the block and the cubes at `position` (cells of the layout's floor, no
    // two pieces on one cell) instead of the layout's own start; its completion counts against
    // initialCubesCount, which is at least the position's cube count.
    // Why the position does not fit the layout (a piece off its floor, two pieces on one cell,
    // an unplayable layout), or nothing.
    static std::optional<std::string> CheckPosition(const Settings::Levels::LevelSetting& levelSetting,
                                                    const Rules::Position& position);
    static BuildResult CreateAt(const Settings::GameSettingsAggregator& settings,
                                const Settings::Levels::LevelSetting& levelSetting, const Rules::Position& position,
                                int32_t initialCubesCount, const LevelAssets& assets, InputManager& inputManager,
                                CameraController& gameCamera);

    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;
    ~LevelController();

    // The share of the level's cubes that have fallen. A level without cubes never completes and
    // reads 0.
    float Completion() const;
    int32_t InitialCubesCount() const { return initialCubesCount; }
    int32_t CurrentCubesCount() const { return currentCubesCount; }
    bool IsCompleted() const { return completed; }

    // Raised after every fall with the new completion.
    Engine::Event<float>& CompletionUpdated() { return completionUpdated; }
    // Raised once, after the last fall's CompletionUpdated.
    Engine::Event<>& LevelCompleted() { return levelCompleted; }

    FieldEntity& Field() const { return fieldGenerator->Field(); }
    // The slabs under the tiles, in grid order of their tiles.
    const std::vector<Engine::Ref<FieldPart>>& Underlay() const { return fieldGenerator->UnderlayingFieldParts(); }
    Player::PlayerEntity& PlayerBlock() const { return playerGenerator->Player(); }
    // In generation order; fallen cubes included (they are back in the pool, inactive).
    const std::vector<Cube::CubeEntity*>& Cubes() const { return cubeGenerator->Cubes(); }
    // The block's move for a swipe given as a command, as a drag along it would make; ignored
    // while the block moves and once the level is complete.
    void Swipe(Rules::Swipe swipe);
    FieldPartsMovementController& MovementRules() const { return *fieldPartsMovementController; }
    // Where the block and the cubes still on the board stand, as the rules model reads a position.
    // Meant for a block at rest: during a move each piece already holds the cell it moves to.
    Rules::Position Position() const;

    // Drops the subscribers of both events and gives every piece back. Safe to call twice, and
    // from a handler of either event; the controller itself must outlive that handler.
    void Dispose();

private:
    // Builds what Create has checked can be built.
    LevelController(const Settings::GameSettingsAggregator& settings,
                    const Settings::Levels::LevelSetting& levelSetting, const LevelAssets& assets,
                    InputManager& inputManager, CameraController& gameCamera);
    void Build(InputManager& inputManager, CameraController& gameCamera);
    void OnCubeFall(FieldPart& part);

    // Own copies: the level does not depend on its caller keeping these alive.
    Settings::GameSettingsAggregator settings;
    Settings::Levels::LevelSetting levelSetting;
    LevelAssets assets;

    std::unique_ptr<FieldGenerator> fieldGenerator;
    std::unique_ptr<Player::PlayerGenerator> playerGenerator;
    std::unique_ptr<Cube::CubeGenerator> cubeGenerator;
    std::unique_ptr<FieldPartsMovementController> fieldPartsMovementController;
    std::unique_ptr<Cube::CubeFallController> cubeFallController;
    // Disposed, but kept alive, once the level is complete: the block's move under way still
    // calls back into it when it ends.
    std::unique_ptr<Player::PlayerMovementController> playerMovementController;
    Engine::SubscriptionId cubeFallSubscription = 0;
    int32_t initialCubesCount = 0;
    int32_t currentCubesCount = 0;
    bool completed = false;
    bool disposed = false;
    Engine::Event<float> completionUpdated;
    Engine::Event<> levelCompleted;
};

}  // namespace Game

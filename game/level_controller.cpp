/*
 * Builds a playable level from a layout and counts its cubes down to completion. Create checks
 * settings, layout and templates before it constructs anything; CreateAt first rewrites the layout
 * so that its pieces stand at a given position, then takes the same path. Once built, the movement
 * controller's event for a part leaving the board drives the count, which raises the completion
 * events. Dispose ends the run, and the destructor calls it too.
 */
#include "game/level_controller.h"

#include <algorithm>
#include <optional>

#include "engine/stable_sort.h"
#include "rules/board.h"
#include "rules/board_layout.h"

namespace Game {
namespace {

// Why these settings cannot build a level, or nothing. The values' ranges were checked where the
// records were loaded.
std::optional<std::string> CheckSettings(const Settings::GameSettingsAggregator& s) {
    // Build dereferences the field, player and cube settings without a check of its own, so a null
    // has to be caught here. The first one missing is the one reported.
    if (!s.FieldSettings()) return "the field settings are missing";
    if (!s.PlayerSettings()) return "the player settings are missing";
    if (!s.CubeSettings()) return "the cube settings are missing";
    if (!s.CameraSettings()) return "the camera settings are missing";
    return std::nullopt;
}

using Settings::Levels::CellCode;
using Settings::Levels::LevelSetting;

std::string Describe(Engine::Int2 cell) {
    std::string text = "(";
    return text.append(std::to_string(cell.x)).append(", ").append(std::to_string(cell.y)).append(")");
}

// The layout with its pieces moved to the position: every start cell of the layout becomes plain
// floor, then the position's cells get the player and cube codes. The error says why the position
// does not fit the layout.
std::optional<std::string> LayoutAt(const LevelSetting& layout, const Rules::Position& position, LevelSetting& result) {
    // Validation has to come first: the size and the index arithmetic below rely on the stored
    // codes filling the grid.
    if (auto reason = layout.Validate()) return "the layout cannot be played: " + *reason;
    // A valid layout's stored codes hold its grid at its rebuilt size.
    const Engine::Int2 size = LevelSetting::RebuiltSize(layout.FieldSize());
    std::vector<int32_t> codes = layout.SerializedField();
    // Clearing every start cell before placing lets a piece stand where another one, or the piece
    // itself, began.
    for (int32_t& code : codes) {
        if (code == CellCode::Cube || code == CellCode::Player) code = CellCode::Floor;
    }
    std::vector<bool> taken(codes.size(), false);
    const auto place = [&](Engine::Int2 cell, int32_t code) -> std::optional<std::string> {
        const bool inGrid = cell.x >= 0 && cell.x < size.x && cell.y >= 0 && cell.y < size.y;
        // Index 0 is only a stand-by for a cell outside the grid; the test below stops at inGrid
        // and never reads the code there.
        const auto index = static_cast<size_t>(inGrid ? LevelSetting::StoredIndex(cell, size.y) : 0);
        if (!inGrid || !CellCode::IsFloor(codes[index])) {
            return "the position puts a piece on " + Describe(cell) + ", which is not floor";
        }
        if (taken[index]) return "the position puts two pieces on " + Describe(cell);
        taken[index] = true;
        codes[index] = code;
        return std::nullopt;
    };
    // The first piece that does not fit ends the work. The result is assigned only after all have
    // been placed, so on an error the caller's layout is unchanged.
    if (auto error = place(position.player, CellCode::Player)) return error;
    for (const Engine::Int2 cube : position.cubes) {
        if (auto error = place(cube, CellCode::Cube)) return error;
    }
    // The generators read the working grid.
    result = LevelSetting::Rebuilt(size, std::move(codes));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelController::CheckPosition(const Settings::Levels::LevelSetting& levelSetting,
                                                          const Rules::Position& position) {
    // The moved layout is thrown away; only the reason matters. Sharing LayoutAt with CreateAt
    // keeps both in agreement on which positions fit, but settings and templates are not checked
    // here.
    Settings::Levels::LevelSetting moved;
    return LayoutAt(levelSetting, position, moved);
}

LevelController::BuildResult LevelController::CreateAt(const Settings::GameSettingsAggregator& settings,
                                                       const Settings::Levels::LevelSetting& levelSetting,
                                                       const Rules::Position& position, int32_t initialCubesCount,
                                                       const LevelAssets& assets, InputManager& inputManager,
                                                       CameraController& gameCamera) {
    Settings::Levels::LevelSetting moved;
    if (auto error = LayoutAt(levelSetting, position, moved)) return {nullptr, "Level cannot be built: " + *error};
    BuildResult result = Create(settings, moved, assets, inputManager, gameCamera);
    // Build counted only the cubes still standing, so the run's own count is put back. With 5 at
    // the start and 3 left, completion reads 1 - 3/5 = 0.4 and not 0. The maximum keeps it from
    // going negative: a passed count of 2 with 3 cubes standing becomes 3.
    if (result) result.level->initialCubesCount = std::max(initialCubesCount, result.level->currentCubesCount);
    return result;
}

LevelController::BuildResult LevelController::Create(const Settings::GameSettingsAggregator& settings,
                                                     const Settings::Levels::LevelSetting& levelSetting,
                                                     const LevelAssets& assets, InputManager& inputManager,
                                                     CameraController& gameCamera) {
    // Checks run in the order settings, layout, templates, and each is skipped once a reason is
    // known, so the message names the first problem only.
    std::optional<std::string> reason = CheckSettings(settings);
    if (!reason) {
        if (auto layout = levelSetting.Validate()) reason = "the layout cannot be played: " + *layout;
    }
    if (!reason) reason = assets.Validate();
    if (reason) return {nullptr, "Level cannot be built: " + *reason};
    return {
        std::unique_ptr<LevelController>(new LevelController(settings, levelSetting, assets, inputManager, gameCamera)),
        {}};
}

LevelController::LevelController(const Settings::GameSettingsAggregator& settings,
                                 const Settings::Levels::LevelSetting& levelSetting, const LevelAssets& assets,
                                 InputManager& inputManager, CameraController& gameCamera)
    : settings(settings), levelSetting(levelSetting), assets(assets) {
    Build(inputManager, gameCamera);
}

LevelController::~LevelController() { Dispose(); }

void LevelController::Build(InputManager& inputManager, CameraController& gameCamera) {
    // The board comes first because the player and cube generators are both given it, and the
    // controllers further down need the pieces those two make.
    fieldGenerator = std::make_unique<FieldGenerator>(levelSetting, *settings.FieldSettings(), assets);
    FieldEntity& board = fieldGenerator->Field();
    playerGenerator =
        std::make_unique<Player::PlayerGenerator>(*settings.PlayerSettings(), board, levelSetting, assets);
    cubeGenerator = std::make_unique<Cube::CubeGenerator>(*settings.CubeSettings(), board, levelSetting, assets);
    initialCubesCount = static_cast<int32_t>(cubeGenerator->Cubes().size());
    currentCubesCount = initialCubesCount;

    // The player block is movable as well, so a level with 3 cubes hands over 4 parts.
    std::vector<FieldPart*> movableParts(cubeGenerator->Cubes().begin(), cubeGenerator->Cubes().end());
    movableParts.push_back(&playerGenerator->Player());
    // The rules decide every move of the block; the cubes push as the cubes' settings say.
    Rules::Board rules(Rules::BoardLayout::FromLevelSetting(levelSetting),
                       settings.CubeSettings()->CanMoveAnotherPart());
    fieldPartsMovementController = std::make_unique<FieldPartsMovementController>(
        board, std::move(rules), playerGenerator->Player(), movableParts);
    playerMovementController = std::make_unique<Player::PlayerMovementController>(
        inputManager, *settings.PlayerSettings(), playerGenerator->Player(), *fieldPartsMovementController);
    // The fall handling subscribes first, so a piece that leaves the board falls before it counts.
    cubeFallController =
        std::make_unique<Cube::CubeFallController>(*settings.CubeSettings(), *fieldPartsMovementController);
    // The handler captures this controller, so the subscription is kept for Dispose to remove
    // before the moves are stopped.
    cubeFallSubscription =
        fieldPartsMovementController->PartMovedOutsideField().Subscribe([this](FieldPart& part) { OnCubeFall(part); });
    gameCamera.SetTarget(board.Bounds(), settings.CameraSettings(), 0, 0);
}

void LevelController::Swipe(Rules::Swipe swipe) {
    // The completed flag is set before the completion event is raised, so a swipe sent from one of
    // its handlers is already refused.
    if (!completed && !disposed && playerMovementController) playerMovementController->Swipe(swipe);
}

float LevelController::Completion() const {
    // Without a starting cube the division would be by zero. Otherwise the value climbs from 0 to
    // 1: with 4 cubes and 1 left it is 1 - 1/4 = 0.75.
    if (initialCubesCount == 0) return 0;
    return 1 - static_cast<float>(currentCubesCount) / static_cast<float>(initialCubesCount);
}

Rules::Position LevelController::Position() const {
    Rules::Position position{PlayerBlock().PositionOnGrid(), {}};
    for (const Cube::CubeEntity* cube : Cubes()) {
        // A cube that the movement controller no longer counts as movable is left out, so the
        // position lists only those still in play.
        if (fieldPartsMovementController->IsMovable(*cube)) position.cubes.push_back(cube->PositionOnGrid());
    }
    // Sorting makes the list depend on the occupied cells and not on which cube stands where, so
    // the same arrangement reached in two ways reads the same.
    Engine::StableSort(position.cubes, Rules::GridOrderLess);
    return position;
}

void LevelController::OnCubeFall(FieldPart&) {
    // Only cubes leave the board, each once; the guard keeps a miscount from going negative.
    if (currentCubesCount == 0) return;
    // The count drops before the event, so handlers see the new completion; the last cube raises 1
    // and then the completed event. Members are still read after both raises, so a handler must
    // not destroy this controller.
    --currentCubesCount;
    completionUpdated.Raise(Completion());
    if (currentCubesCount > 0) return;
    completed = true;
    levelCompleted.Raise();
    if (playerMovementController) playerMovementController->Dispose();
}

void LevelController::Dispose() {
    if (disposed) return;
    // Set before any teardown, so a second call, or one made from within the steps below, returns
    // at once.
    disposed = true;
    // Observers are dropped first, so nothing that happens during teardown reaches them.
    completionUpdated.Clear();
    levelCompleted.Clear();
    // Player input ends before the moves do, so that no new swipe arrives while they are being
    // stopped.
    if (playerMovementController) playerMovementController->Dispose();
    if (fieldPartsMovementController) {
        // Moves stopped now end as usual (a cube stopped off the board starts to fall), but no
        // longer count.
        fieldPartsMovementController->PartMovedOutsideField().Unsubscribe(cubeFallSubscription);
        fieldPartsMovementController->Dispose();
    }
    // This waits until the moves have been stopped, because stopping them can still set a cube
    // falling.
    if (cubeFallController) cubeFallController->Dispose();
    // The board and pieces go last, as the controllers above were built on them.
    if (fieldGenerator) fieldGenerator->Dispose();
    if (cubeGenerator) cubeGenerator->Dispose();
    if (playerGenerator) playerGenerator->Dispose();
}

}  // namespace Game

#include "game/player/player_movement_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/sound_effect.h"
#include "rules/swipe.h"
#include "utilities/coroutine_utils.h"
#include "utilities/reference.h"

namespace Game::Player {
namespace {

// Unsigned angle in degrees; 0 when either vector has no length.
float Angle(Engine::Vec3 a, Engine::Vec3 b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

}  // namespace

PlayerMovementController::PlayerMovementController(InputManager& input, const Settings::PlayerSettings& settings,
                                                   PlayerEntity& player,
                                                   FieldPartsMovementController& fieldPartsMovementController)
    : settings(settings),
      player(&player),
      fieldPartsMovementController(fieldPartsMovementController),
      inputManager(&input) {
    input.Initialize(MinDragDistance);
    dragSubscription = input.Drag().Subscribe([this](Engine::Vec2 direction) { OnDrag(direction); });
}

PlayerMovementController::~PlayerMovementController() { Dispose(); }

void PlayerMovementController::Dispose() {
    if (disposed) return;
    disposed = true;
    if (InputManager* input = inputManager.Get()) input->Drag().Unsubscribe(dragSubscription);
}

Engine::Int2 PlayerMovementController::GetGridDirection(Engine::Vec3 newDirection) {
    // A swipe's world direction is its screen direction laid onto the board as a drag's is. The
    // first of the smallest angles, as a stable sort by angle would give.
    const auto worldDirection = [](Rules::Swipe swipe) {
        const Engine::Vec2 screen = Rules::ScreenDirection(swipe);
        return Engine::Vec3(screen.x, 0, screen.y);
    };
    Rules::Swipe best = Rules::kSwipes.front();
    float bestAngle = Angle(worldDirection(best), newDirection);
    for (const Rules::Swipe swipe : Rules::kSwipes) {
        const float angle = Angle(worldDirection(swipe), newDirection);
        if (angle < bestAngle) {
            best = swipe;
            bestAngle = angle;
        }
    }
    return Rules::GridDirection(best);
}

void PlayerMovementController::OnDrag(Engine::Vec2 direction) {
    // Up the screen is world +Z, right is world +X.
    Move(GetGridDirection(Engine::Vec3(direction.x, 0, direction.y)));
}

void PlayerMovementController::Swipe(Rules::Swipe swipe) {
    if (!disposed) Move(Rules::GridDirection(swipe));
}

void PlayerMovementController::Move(Engine::Int2 grid) {
    if (isPlayerMoving) return;
    PlayerEntity* block = player.Get();
    if (!block) return;
    auto multiplier = Utilities::MakeReference(0.0f);
    // An acceleration time of 0 or less puts the block at full speed at once.
    accelerationRoutine = Utilities::CoroutineUtils::Start(Utilities::CoroutineUtils::LerpFloat(
        multiplier, 1, settings.AccelerationTime(), settings.PlayerAccelerationCurve()));
    isPlayerMoving = fieldPartsMovementController.MovePartContinuously(*block, grid, settings.PlayerSpeed(), multiplier,
                                                                       [this] { OnMoveEnded(); });
    if (isPlayerMoving) PlaySound(SoundEffect::SlideStart);
    // A block the rules no longer know gets no end of move: stop the ramp here.
    if (!isPlayerMoving) Utilities::CoroutineUtils::Stop(accelerationRoutine);
}

void PlayerMovementController::OnMoveEnded() {
    if (InputManager* input = inputManager.Get()) input->ResetDragStartPosition();
    Utilities::CoroutineUtils::Stop(accelerationRoutine);
    isPlayerMoving = false;
}

}  // namespace Game::Player

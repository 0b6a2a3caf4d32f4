#include "game/cube/cube_fall_controller.h"

#include <memory>

#include "engine/object.h"
#include "game/sound_effect.h"
#include "utilities/coroutine_utils.h"
#include "utilities/object_pool.h"
#include "utilities/reference.h"
#include "utilities/transform_utils.h"

namespace Game::Cube {

CubeFallController::CubeFallController(const Settings::CubeSettings& settings,
                                       FieldPartsMovementController& fieldPartsMovementController)
    : settings(settings), fieldPartsMovementController(fieldPartsMovementController) {
    subscription = fieldPartsMovementController.PartMovedOutsideField().Subscribe(
        [this](FieldPart& part) { OnPartMovedOutsideField(part); });
}

CubeFallController::~CubeFallController() { Dispose(); }

void CubeFallController::Dispose() {
    if (disposed) return;
    disposed = true;
    fieldPartsMovementController.PartMovedOutsideField().Unsubscribe(subscription);
}

void CubeFallController::OnPartMovedOutsideField(FieldPart& fieldPart) {
    PlaySound(SoundEffect::CubeFall);
    const Engine::Float2 range = settings.CubeFallSpeedRange();
    const float fallTime = settings.CubeFallTime();
    const float gravity = settings.Gravity();

    auto multiplier = Utilities::MakeReference(range.x / range.y);
    // Only a real rise is ramped: without one the multiplier keeps its start value (a ramp over
    // no time would jump to the top speed, and one over an endless time would never end). The
    // ramp runs on the piece itself, so it stops with the fall, when the piece goes to the pool
    // (which takes it out of play) or is destroyed.
    if (gravity > 0 && range.y > range.x) {
        fieldPart.StartRoutine(Utilities::CoroutineUtils::LerpFloat(multiplier, 1, (range.y - range.x) / gravity));
    }
    const float height = fieldPart.Position().y;
    const Engine::Ref<FieldPart> part(&fieldPart);
    Utilities::TransformUtils::MovePositionY(fieldPart, height - fallTime * range.y, fallTime, multiplier, [part] {
        if (FieldPart* fallen = part.Get()) Utilities::ObjectPool::Push(fallen);
    });
}

}  // namespace Game::Cube

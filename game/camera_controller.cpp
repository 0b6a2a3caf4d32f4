/*
 * Places the camera so that a target box fits the view, taking the larger of two distances: one
 * for the box's depth, one for its width. A new target replaces the settings subscription and then
 * frames at once or through a delayed routine; a settings change frames the stored box again
 * without delay. Both paths end in Frame, which needs the camera found in Awake and non-null
 * settings.
 */
#include "game/camera_controller.h"

#include <cmath>
#include <utility>

#include "engine/scene_object.h"
#include "engine/transform.h"
#include "utilities/transform_utils.h"

namespace Game {
namespace {

// All framing arithmetic is in 32-bit floats with these constants.
constexpr float DegToRad = 0.017453292f;
constexpr float Pi = 3.1415927f;

}  // namespace

// While this is null, Frame returns without moving anything.
void CameraController::Awake() { gameCamera = GetSceneObject().GetComponent<Engine::Camera>(); }

// The subscription's callback captures this, and the settings are shared and may outlive the
// controller, so it has to be removed here.
void CameraController::OnDestroy() {
    if (settings) settings->ValueChanged().Unsubscribe(valueChangedSubscription);
    settings.reset();
}

void CameraController::SetTarget(const Engine::Box3& box, std::shared_ptr<Settings::CameraSettings> newSettings,
                                 float transitionTime, float transitionDelay) {
    // This must come before settings is replaced, because the subscription id belongs to the old
    // settings' event.
    if (settings) settings->ValueChanged().Unsubscribe(valueChangedSubscription);
    target = box;
    settings = std::move(newSettings);
    if (!settings) return;
    valueChangedSubscription = settings->ValueChanged().Subscribe([this] { OnValueChanged(); });
    // The private overload takes the delay before the time, the reverse of the public one.
    SetTarget(target.center, target.size, transitionDelay, transitionTime);
}

void CameraController::OnValueChanged() { SetTarget(target.center, target.size, 0, 0); }

void CameraController::SetTarget(Engine::Vec3 targetPosition, Engine::Vec3 size, float transitionDelay,
                                 float transitionToTargetTime) {
    // A newer request cancels one still waiting out its delay, which would otherwise frame an
    // outdated box later.
    if (framing.IsRunning()) StopRoutine(framing);
    framing = {};
    if (transitionDelay <= 0) {
        Frame(targetPosition, size, transitionToTargetTime);
        return;
    }
    framing = StartRoutine(FrameAfter(this, targetPosition, size, transitionDelay, transitionToTargetTime));
}

Engine::Routine CameraController::FrameAfter(Engine::Ref<CameraController> self, Engine::Vec3 targetPosition,
                                             Engine::Vec3 size, float transitionDelay, float transitionTime) {
    co_yield Engine::WaitInstruction::Seconds(transitionDelay);
    // The controller may be destroyed during the wait, so it is looked up again through the
    // reference instead of being held as a pointer.
    if (CameraController* controller = self.Get()) controller->Frame(targetPosition, size, transitionTime);
}

float CameraController::GetHorizontalRequiredDistance(float angle, float length, float& offset) const {
    const float fullAngle = (gameCamera->FieldOfView() + settings->CameraAdditionalFov()) * DegToRad;
    const float h = fullAngle * 0.5f;
    const float alpha = angle * DegToRad;
    // The law of sines in the triangle of the camera and the two ends of the depth, with the view
    // axis pitched down by alpha and bisecting the view angle.
    const float p = std::sin(alpha - h) * length / std::sin(fullAngle);
    // p is the length of the ray to the near end of the depth and q that of the ray to the far
    // end; the view axis cuts the depth in the ratio p to q. With a view angle of 60 degrees, a
    // pitch of 90 and a length of 10, both are 10, so offset is 0 and the distance is cos 30 times
    // 10, about 8.66.
    const float q = p * std::sin(Pi - h - alpha) / std::sin(alpha - h);
    offset = (2 * p / (p + q) - 1) * length * 0.5f;
    return std::cos(h) * (q * 2 * p) / (p + q);
}

float CameraController::GetVerticalRequiredDistance(float angle, Engine::Vec3 size, float offset) const {
    // The vertical view angle times the aspect ratio stands for the horizontal view angle.
    const float t = std::tan((gameCamera->FieldOfView() + settings->CameraAdditionalFov()) * gameCamera->Aspect() *
                             DegToRad * 0.5f);
    const float w = (size.x / t) * 0.5f;
    // The distance along the depth from its near end to the point where the view axis meets it: a
    // depth of 10 with offset 0 gives 5.
    const float b = size.z * 0.5f + offset;
    // A negative radicand gives a distance that is not a number, and then the depth decides.
    return std::sqrt(w * w - b * b + std::cos(angle * DegToRad) * (b * 2 * w));
}

void CameraController::Frame(Engine::Vec3 targetPosition, Engine::Vec3 size, float transitionTime) {
    if (!gameCamera || !settings) return;
    const Engine::Vec3 rotation = settings->CameraTargetRotation();
    float offset = 0;
    const float horizontal = GetHorizontalRequiredDistance(rotation.x, size.z, offset);
    const float vertical = GetVerticalRequiredDistance(rotation.x, size, offset);
    const Engine::Vec3 aim(targetPosition.x, targetPosition.y + size.y, targetPosition.z);
    const Engine::Quat q = Engine::EulerToQuat(rotation);
    const Engine::Vec3 forward = q * Engine::Vec3(0, 0, 1);
    // A comparison with a value that is not a number is false, so horizontal is chosen then;
    // swapping the operands would let the bad value through.
    const float distance = vertical > horizontal ? vertical : horizontal;
    Utilities::TransformUtils::MoveRotation(*this, q, transitionTime);
    Utilities::TransformUtils::MovePosition(
        *this, aim - forward * distance + settings->CameraTargetOffset() + Engine::Vec3(0, 0, offset), transitionTime);
}

}  // namespace Game

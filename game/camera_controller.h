#pragma once
// Frames the board with the game camera: turns the camera to the configured angles and places it
// at the distance at which the whole box fits the view, along its depth and across its width.
// Frames again, at once, whenever the camera settings report a change.

#include <memory>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/routine.h"
#include "settings/camera_settings.h"

namespace Game {

class CameraController final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(CameraController, Engine::Component);

    void Awake() override;
    void OnDestroy() override;

    // Frames the box (world space) with these settings and follows their changes from now on,
    // leaving the previous settings' change event. The first framing waits transitionDelay
    // seconds and then turns and moves the camera over transitionTime seconds; with 0 for both,
    // as in play, the camera is in place before the call returns.
    void SetTarget(const Engine::Box3& target, std::shared_ptr<Settings::CameraSettings> settings, float transitionTime,
                   float transitionDelay);

    const Engine::Box3& Target() const { return target; }

private:
    void OnValueChanged();
    void SetTarget(Engine::Vec3 targetPosition, Engine::Vec3 size, float transitionDelay, float transitionToTargetTime);
    void Frame(Engine::Vec3 targetPosition, Engine::Vec3 size, float transitionTime);
    static Engine::Routine FrameAfter(Engine::Ref<CameraController> self, Engine::Vec3 targetPosition,
                                      Engine::Vec3 size, float transitionDelay, float transitionTime);
    // The distance along the view axis at which a depth of `length` fills the vertical view of a
    // camera pitched down by `angle` degrees; offset tells where the view axis meets the depth,
    // from its middle towards its far end.
    float GetHorizontalRequiredDistance(float angle, float length, float& offset) const;
    // The distance at which the box's width fits across the view.
    float GetVerticalRequiredDistance(float angle, Engine::Vec3 size, float offset) const;

    std::shared_ptr<Settings::CameraSettings> settings;
    Engine::SubscriptionId valueChangedSubscription = 0;
    Engine::Camera* gameCamera = nullptr;
    Engine::Box3 target;
    Engine::RoutineHandle framing;
};

}  // namespace Game

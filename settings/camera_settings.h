#pragma once
// Camera framing: orientation, offset and extra field of view, plus a change event so that a
// running game re-frames the board when a designer edits these values.

#include "engine/event.h"
#include "engine/math_types.h"
#include "settings/value_range.h"

namespace Settings {

class CameraSettings {
public:
    // Added to the computed camera position, in world units.
    Engine::Vec3 CameraTargetOffset() const { return cameraTargetOffset; }
    // Camera orientation as Euler angles in degrees; x, the downward tilt, also sets the distance.
    Engine::Vec3 CameraTargetRotation() const { return cameraTargetRotation; }
    // Degrees added to the camera's field of view when the framing distance is computed.
    float CameraAdditionalFov() const { return cameraAdditionalFov; }
    // Stored and editable within [0, 1]; the framing does not use them.
    float VerticalOffset() const { return verticalOffset; }
    float HorizontalOffset() const { return horizontalOffset; }

    // Raised by OnValueChanged; the camera controller keeps one subscription.
    Engine::Event<>& ValueChanged() { return valueChanged; }
    // Calls every subscriber; does nothing without one. The app calls it when the view's shape
    // changes, so that the camera frames the board anew.
    void OnValueChanged() const { valueChanged.Raise(); }

private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("cameraTargetOffset", cameraTargetOffset, Range{-100, 100});
        visit("cameraTargetRotation", cameraTargetRotation, Range{-360, 360});
        visit("cameraAdditionalFov", cameraAdditionalFov, Range{-90, 90});
        visit("verticalOffset", verticalOffset, 0.0f, 1.0f);
        visit("horizontalOffset", horizontalOffset, 0.0f, 1.0f);
    }

    Engine::Vec3 cameraTargetOffset{0.0f};
    Engine::Vec3 cameraTargetRotation{0.0f};
    float cameraAdditionalFov = 0;
    float verticalOffset = 0;
    float horizontalOffset = 0;
    Engine::Event<> valueChanged;
};

}  // namespace Settings

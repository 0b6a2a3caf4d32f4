#pragma once
// Frames the board again when the view's aspect ratio changes (a resized window, a turned phone).
// It goes the way a designer's edit of the camera settings goes: it raises the settings' change
// event, to which the camera controller listens while it frames a board.

#include <memory>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "settings/camera_settings.h"

namespace App {

class ViewShapeWatcher final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(ViewShapeWatcher, Engine::Component);

    Engine::Ref<Engine::Camera> camera;
    std::shared_ptr<Settings::CameraSettings> cameraSettings;

    void Update() override;

private:
    float lastAspect = 0;
};

}  // namespace App

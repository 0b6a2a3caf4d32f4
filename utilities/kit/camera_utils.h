#pragma once
// The scene's main camera, remembered once found, and viewport tests against it.

#include "engine/camera.h"
#include "engine/math_types.h"
#include "engine/object.h"

namespace Utilities {

class CameraUtils {
public:
    // The first active camera of the current scene, looked up again when the remembered one no
    // longer exists; null when there is none.
    static Engine::Camera* MainCamera();

    // Whether the point's viewport coordinates in the main camera lie strictly inside (0, 1) on
    // both axes; its depth is not considered. False without a main camera.
    static bool IsInMainCameraViewport(Engine::Vec3 pos);

    // The point's position on the main camera's viewport, (0, 0) bottom left to (1, 1) top
    // right, depth dropped; (NaN, NaN) without a main camera.
    static Engine::Vec2 MainCameraViewportPoint(Engine::Vec3 pos);

    // What an orthographic camera shows, as a flat box: centred on the camera's world position,
    // 2 * aspect * orthographic size wide and 2 * orthographic size high. For a perspective
    // camera the same figures (of the orthographic size it would have) mean nothing.
    static Engine::Box3 Bounds(const Engine::Camera& camera);

private:
    inline static Engine::Ref<Engine::Camera> mainCamera;
};

}  // namespace Utilities

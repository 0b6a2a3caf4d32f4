/*
 * Finds the main camera and converts world positions to viewport fractions. The other main-camera
 * queries go through MainCamera(), so they share its remembered reference.
 */
#include "utilities/kit/camera_utils.h"

#include <limits>

#include "engine/scene.h"
#include "engine/screen.h"

namespace Utilities {

Engine::Camera* CameraUtils::MainCamera() {
    if (mainCamera) return mainCamera.Get();
    const Engine::Scene* scene = Engine::Scene::Current();
    mainCamera = scene ? scene->FindObjectOfType<Engine::Camera>() : nullptr;
    return mainCamera.Get();
}

Engine::Vec2 CameraUtils::MainCameraViewportPoint(Engine::Vec3 pos) {
    const Engine::Camera* camera = MainCamera();
    // NaN marks the missing camera, as any real pair could be a valid point.
    if (!camera) return Engine::Vec2(std::numeric_limits<float>::quiet_NaN());
    const Engine::Vec3 screen = camera->WorldToScreenPoint(pos);
    // Pixels become fractions: x 960 on a 1920 wide screen gives 0.5.
    return {screen.x / static_cast<float>(Engine::Screen::Width()),
            screen.y / static_cast<float>(Engine::Screen::Height())};
}

Engine::Box3 CameraUtils::Bounds(const Engine::Camera& camera) {
    const float height = 2 * camera.OrthographicSize();
    return {camera.GetTransform().Position(), Engine::Vec3(camera.Aspect() * height, height, 0)};
}

bool CameraUtils::IsInMainCameraViewport(Engine::Vec3 pos) {
    const Engine::Vec2 v = MainCameraViewportPoint(pos);
    // Comparisons with NaN are false, so a missing camera needs no test here.
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

}  // namespace Utilities

/*
 * Each Update compares the camera's aspect with the last one and signals the settings when it
 * differs.
 */
#include "app/view_aspect_watcher.h"

namespace App {

void ViewAspectWatcher::Update() {
    const Engine::Camera* view = camera.Get();
    if (!view || !cameraSettings) return;
    const float aspect = view->Aspect();
    if (lastAspect > 0 && aspect != lastAspect) cameraSettings->OnValueChanged();
    lastAspect = aspect;
}

}  // namespace App

/*
 * The first reading only sets the baseline, since lastAspect starts at 0 and no change is raised.
 */
#include "app/view_shape_watcher.h"

namespace App {

void ViewShapeWatcher::Update() {
    const Engine::Camera* view = camera.Get();
    if (!view || !cameraSettings) return;
    const float aspect = view->Aspect();
    if (lastAspect > 0 && aspect != lastAspect) cameraSettings->OnValueChanged();
    lastAspect = aspect;
}

}  // namespace App

/*
 * Switches the global fog setting off and on around one camera's rendering, through two event
 * subscriptions made in Start and dropped in OnDestroy.
 */
#include "utilities/kit/no_fog.h"

#include "engine/render_settings.h"
#include "engine/scene_object.h"

namespace Utilities {

Engine::Routine NoFog::Start() {
    // Read before subscribing, so the saved value cannot be the false that BeforeRender sets.
    // Later changes to the scene's fog are not picked up.
    isFogEnabled = Engine::RenderSettings::Fog();
    if (Engine::Camera* c = GetSceneObject().GetComponent<Engine::Camera>()) {
        camera = c;
        preRender = c->PreRender.Subscribe([this] { BeforeRender(); });
        postRender = c->PostRender.Subscribe([this] { AfterRender(); });
    }
    return {};
}

void NoFog::OnDestroy() {
    if (Engine::Camera* c = camera.Get()) {
        c->PreRender.Unsubscribe(preRender);
        c->PostRender.Unsubscribe(postRender);
    }
    camera = nullptr;
}

// Like any per-frame behaviour, it acts only while it is switched on.
void NoFog::BeforeRender() {
    if (IsActiveAndEnabled()) Engine::RenderSettings::SetFog(false);
}

void NoFog::AfterRender() {
    if (IsActiveAndEnabled()) Engine::RenderSettings::SetFog(isFogEnabled);
}

}  // namespace Utilities

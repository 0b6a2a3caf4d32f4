#pragma once
// Lets the camera on its object render without fog while other cameras keep the scene's
// setting: fog goes off just before this camera renders and back to the scene's setting, as it
// was when the component started, just after.

#include "engine/camera.h"
#include "engine/event.h"
#include "engine/object.h"

namespace Utilities {

class NoFog final : public Engine::Cloneable<NoFog> {
public:
    EDGEFALL_COMPONENT_KIND(NoFog, Engine::Component);

    NoFog() = default;
    // A copy listens to its own object's camera once it starts.
    NoFog(const NoFog& other) : Cloneable(other) {}

    Engine::Routine Start() override;
    void OnDestroy() override;

private:
    void BeforeRender();
    void AfterRender();

    bool isFogEnabled = false;
    Engine::Ref<Engine::Camera> camera;
    Engine::SubscriptionId preRender = 0;
    Engine::SubscriptionId postRender = 0;
};

}  // namespace Utilities

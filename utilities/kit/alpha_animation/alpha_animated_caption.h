/*
 * Lets code that knows only a Renderable read and write a text label's colour: both overrides go
 * through Caption(), which asks the wrapper for the object's text mesh on each call.
 */
#pragma once
// Fades a text label placed in the world.

#include "engine/text_mesh.h"
#include "utilities/alpha_animation/renderable.h"
#include "utilities/alpha_animation/wrapped_component.h"

namespace Utilities::AlphaAnimation {

class AlphaAnimatedCaption final : public Engine::Cloneable<AlphaAnimatedCaption, Renderable> {
public:
    EDGEFALL_COMPONENT_KIND(AlphaAnimatedCaption, Renderable);

    Engine::TextMesh& Caption() { return wrapped.Get(GetSceneObject()); }

    Engine::Rgba Color() override;
    void SetColor(Engine::Rgba color) override;

private:
    WrappedComponent<Engine::TextMesh> wrapped;
};

}  // namespace Utilities::AlphaAnimation

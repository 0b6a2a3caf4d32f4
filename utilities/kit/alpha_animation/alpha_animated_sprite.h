/*
 * Lets code that knows only a Renderable fade a sprite: both colour overrides go through Sprite(),
 * which asks the wrapper for this object's sprite renderer, so no colour is kept here.
 */
#pragma once
// Fades a sprite renderer through its tint colour.

#include "engine/sprite_renderer.h"
#include "utilities/alpha_animation/renderable.h"
#include "utilities/alpha_animation/wrapped_component.h"

namespace Utilities::AlphaAnimation {

class AlphaAnimatedSprite final : public Engine::Cloneable<AlphaAnimatedSprite, Renderable> {
public:
    EDGEFALL_COMPONENT_KIND(AlphaAnimatedSprite, Renderable);

    Engine::SpriteRenderer& Sprite() { return wrapped.Get(GetSceneObject()); }

    Engine::Rgba Color() override;
    void SetColor(Engine::Rgba color) override;

private:
    WrappedComponent<Engine::SpriteRenderer> wrapped;
};

}  // namespace Utilities::AlphaAnimation

#pragma once
// Fades a particle emitter through the inner alpha keys of its colour-over-lifetime gradient: the
// first and last keys, where particles are born and die, keep their alpha. Red, green and blue
// are not animated; the colour read is the gradient's first colour key (white without one), the
// alpha read that of its second alpha key (the only key's, or opaque, when there are fewer).

#include "engine/particle_system.h"
#include "utilities/alpha_animation/renderable.h"
#include "utilities/alpha_animation/wrapped_component.h"

namespace Utilities::AlphaAnimation {

class AlphaAnimatedParticles final : public Engine::Cloneable<AlphaAnimatedParticles, Renderable> {
public:
    EDGEFALL_COMPONENT_KIND(AlphaAnimatedParticles, Renderable);

    Engine::ParticleSystem& ParticleEffect() { return wrapped.Get(GetSceneObject()); }

    Engine::Rgba Color() override;
    void SetColor(Engine::Rgba color) override;

private:
    WrappedComponent<Engine::ParticleSystem> wrapped;
};

}  // namespace Utilities::AlphaAnimation

/*
 * Reads and rewrites the emitter's gradient in place, so no colour is stored here and a read
 * reflects the gradient's present keys.
 */
#include "utilities/kit/alpha_animation/alpha_animated_particles.h"

#include <vector>

namespace Utilities::AlphaAnimation {

Engine::Rgba AlphaAnimatedParticles::Color() {
    const Engine::Gradient& gradient = ParticleEffect().ColorOverLifetime().color;
    Engine::Rgba color{1, 1, 1, 1};
    if (!gradient.ColorKeys().empty()) color = gradient.ColorKeys().front().color;
    const std::vector<Engine::GradientAlphaKey>& alphas = gradient.AlphaKeys();
    if (alphas.size() >= 2) {
        color.a = alphas[1].alpha;
    } else {
        color.a = alphas.empty() ? 1.0f : alphas.front().alpha;
    }
    return color;
}

void AlphaAnimatedParticles::SetColor(Engine::Rgba color) {
    Engine::Gradient& gradient = ParticleEffect().ColorOverLifetime().color;
    std::vector<Engine::GradientAlphaKey> alphas = gradient.AlphaKeys();
    // Of four keys, 1 and 2 change; with two or fewer, none do. Writing i + 1 < size avoids the
    // unsigned wrap that size - 1 has on an empty list.
    for (size_t i = 1; i + 1 < alphas.size(); ++i) alphas[i].alpha = color.a;
    gradient.SetKeys(gradient.ColorKeys(), std::move(alphas));
    gradient.SetMode(Engine::GradientMode::Blend);
}

}  // namespace Utilities::AlphaAnimation

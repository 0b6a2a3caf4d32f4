/*
 * Reads and changes one emitter's settings, particles and material. SetColor combines the smaller
 * helpers so that future particles, live particles and an enabled colour over lifetime all follow
 * the new colour.
 */
#include "utilities/kit/particle_system_utils.h"

#include "engine/gradient.h"
#include "engine/rgba32.h"

namespace Utilities {

void ParticleSystemUtils::SetColor(Engine::ParticleSystem& particleSystem, Engine::Rgba newColor) {
    SetStartColor(particleSystem, newColor);

    std::vector<Engine::Particle> particles = GetParticles(particleSystem);
    const Engine::Rgba32 startColor = Engine::ToRgba32(newColor);
    for (Engine::Particle& particle : particles) particle.startColor = startColor;
    // The loop edited copies, so without this call the live particles would keep their old start
    // colour.
    particleSystem.SetParticles(particles);

    Engine::ParticleColorOverLifetime& overLifetime = particleSystem.ColorOverLifetime();
    if (overLifetime.enabled) {
        // Replaces the whole gradient: one colour key at 0, then alpha 1 at time 0 and alpha 0 at
        // time 1.
        overLifetime.color = Engine::Gradient({{newColor, 0}}, {{1, 0}, {0, 1}});
    }
}

void ParticleSystemUtils::SetStartColor(Engine::ParticleSystem& particleSystem, Engine::Rgba color) {
    particleSystem.Main().startColor = color;
}

std::vector<Engine::Particle> ParticleSystemUtils::GetParticles(const Engine::ParticleSystem& particleSystem) {
    return particleSystem.Particles();
}

void ParticleSystemUtils::SetMaxParticlesCount(Engine::ParticleSystem& particleSystem, int32_t count) {
    particleSystem.Main().maxParticles = count;
}

const std::shared_ptr<Engine::Material>& ParticleSystemUtils::GetMaterial(Engine::ParticleSystem& particleSystem) {
    return particleSystem.MaterialInstance();
}

}  // namespace Utilities

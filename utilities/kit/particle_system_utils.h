#pragma once
// Free operations on one particle emitter: recolouring it, reading its live particles, limiting
// its particle count and reaching its own material.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/particle_system.h"

namespace Utilities {

class ParticleSystemUtils {
public:
    // New particles are born with newColor, live ones take it as their start colour, and an
    // enabled colour over lifetime becomes newColor fading from opaque to transparent over each
    // particle's life (a disabled one is left alone).
    static void SetColor(Engine::ParticleSystem& particleSystem, Engine::Rgba newColor);
    static void SetStartColor(Engine::ParticleSystem& particleSystem, Engine::Rgba color);
    // Copies of the live particles.
    static std::vector<Engine::Particle> GetParticles(const Engine::ParticleSystem& particleSystem);
    static void SetMaxParticlesCount(Engine::ParticleSystem& particleSystem, int32_t count);
    // The emitter's own copy of its material, made on first use.
    static const std::shared_ptr<Engine::Material>& GetMaterial(Engine::ParticleSystem& particleSystem);
};

}  // namespace Utilities

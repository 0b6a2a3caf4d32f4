#pragma once
// A particle emitter that really simulates, so the renderer only has to draw what is alive.
//
// Particles live in world space: they are born at the emitter's world placement (shape turned
// by its rotation) and then move on their own, so moving the emitter leaves the earlier ones
// where they are. Every random draw goes through Engine::Random, so a seeded run repeats.
//
// Each frame (LateUpdate, after the frame's movement) the live particles age by the frame delta
// and those at the end of their lifetime go, the rest fall under gravity and move; then, while
// the system emits, this frame's bursts and rate emission add new particles at age 0.
// A system plays only when told to (Play); nothing starts on its own.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/gradient.h"
#include "engine/material_slot.h"
#include "engine/math_types.h"
#include "engine/rgba32.h"

namespace Engine {

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Rgba32 startColor{255, 255, 255, 255};
    float startSize = 1;
    float startLifetime = 1;
    float remainingLifetime = 1;

    // 0 at birth, 1 at the end of its life.
    float NormalizedAge() const;
};

// Ranges are (x = min, y = max); each particle draws its value uniformly from the range.
struct ParticleMain {
    float duration = 5;  // seconds of one emission cycle (at least 0.05)
    bool looping = true;
    Float2 startLifetime{5, 5};
    Float2 startSpeed{5, 5};
    Float2 startSize{1, 1};
    Rgba startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 world units per second squared, downwards
    int32_t maxParticles = 1000;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int32_t count = 0;
};

struct ParticleEmission {
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType { Cone, Sphere };

// Cone: born on a disc of `radius` across the emitter's forward axis, flying forwards within
// `angle` degrees of it (the further out, the more they lean out). Sphere: born inside a ball
// of `radius`, flying outwards.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25;
    float radius = 1;
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Gradient color;  // evaluated at the particle's normalised age, multiplied with its start colour
};

class ParticleSystem final : public Cloneable<ParticleSystem> {
public:
    EDGEFALL_COMPONENT_KIND(ParticleSystem, Component);

    ParticleMain& Main() { return main; }
    const ParticleMain& Main() const { return main; }
    ParticleEmission& Emission() { return emission; }
    const ParticleEmission& Emission() const { return emission; }
    ParticleShape& Shape() { return shape; }
    const ParticleShape& Shape() const { return shape; }
    ParticleColorOverLifetime& ColorOverLifetime() { return colorOverLifetime; }
    const ParticleColorOverLifetime& ColorOverLifetime() const { return colorOverLifetime; }

    // With children, the same goes for every emitter on the objects below this one.
    // Play starts a new emission cycle unless the system is emitting already.
    void Play(bool withChildren = true);
    // Emission ends; live particles finish their lifetimes.
    void Stop(bool withChildren = true);
    // Removes every live particle at once.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not (never past the maximum).
    void Emit(int32_t count);

    // From Play until Stop, or until a non-looping cycle has ended and its particles are gone.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }

    const std::vector<Particle>& Particles() const { return particles; }
    int32_t ParticleCount() const { return static_cast<int32_t>(particles.size()); }
    // Replaces the live particles; only the first maxParticles are kept.
    void SetParticles(std::span<const Particle> values);
    // A particle's colour now: its start colour times the colour over lifetime, if enabled.
    Rgba ColorOf(const Particle& p) const;

    const std::shared_ptr<Material>& SharedMaterial() const { return material.Shared(); }
    void SetSharedMaterial(std::shared_ptr<Material> value) { material.SetShared(std::move(value)); }
    const std::shared_ptr<Material>& MaterialInstance() { return material.Instance(); }
    const std::shared_ptr<Material>& DrawnMaterial() const { return material.Drawn(); }

    void LateUpdate() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Simulate(float dt);
    void AdvanceEmission(float dt);
    void EmitParticles(int64_t count);

    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleColorOverLifetime colorOverLifetime;
    MaterialSlot material;

    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0;     // seconds into the current emission cycle
    float emissionDebt = 0;  // fraction of a particle owed by the rate emission
};

}  // namespace Engine

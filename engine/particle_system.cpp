/*
 * Simulates particles on the CPU, one step per LateUpdate. Simulate ages and moves the live
 * particles, then hands the frame's time to AdvanceEmission, which turns bursts and rate into
 * counts for EmitParticles. Emit reaches that same function directly, so the particle limit holds
 * for both paths. The emitting flag drives new births, while aging goes on for as long as
 * particles exist.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/picture_activity.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.05f;  // a shorter cycle would spin the emission loop

float Draw(Float2 range) { return Random::Range(range.x, range.y); }

// A point in the unit disc (z = 0) or the unit ball, by rejection.
Vec3 InsideUnit(bool ball) {
    // Points are drawn from the enclosing square or cube until one fits, which keeps the density
    // even. A ball point too near the centre is refused because it gives no usable direction
    // outwards.
    for (;;) {
        const Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), ball ? Random::Range(-1.0f, 1.0f) : 0.0f);
        const float len2 = glm::dot(p, p);
        if (len2 <= 1 && (!ball || len2 > 1e-6f)) return p;
    }
}

}  // namespace

// A lifetime of zero or less counts as finished, which also avoids the division. With 4 seconds at
// birth and 1 left, the result is 0.75.
float Particle::NormalizedAge() const {
    if (startLifetime <= 0) return 1;
    return std::clamp(1 - remainingLifetime / startLifetime, 0.0f, 1.0f);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->emitting) continue;
        p->playing = p->emitting = true;
        p->cycleTime = 0;
        p->emissionDebt = 0;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->playing = p->emitting = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles.clear();
}

void ParticleSystem::Emit(int32_t count) { EmitParticles(count); }

void ParticleSystem::SetParticles(std::span<const Particle> values) {
    // A negative maximum is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    const size_t keep = std::min(values.size(), static_cast<size_t>(std::max(main.maxParticles, 0)));
    particles.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(keep));
}

Rgba ParticleSystem::ColorOf(const Particle& p) const {
    const Rgba start = ToRgba(p.startColor);
    if (!colorOverLifetime.enabled) return start;
    const Rgba k = colorOverLifetime.color.Evaluate(p.NormalizedAge());
    return {start.r * k.r, start.g * k.g, start.b * k.b, start.a * k.a};
}

void ParticleSystem::LateUpdate() { Simulate(GetScene()->DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // Noted before the expired particles go, so the frame in which the last one vanishes is still
    // drawn.
    if (emitting || !particles.empty()) PictureActivity::Note();
    std::erase_if(particles, [dt](Particle& p) {
        p.remainingLifetime -= dt;
        return p.remainingLifetime <= 0;
    });
    const Vec3 gravity(0, -kGravity * main.gravityModifier, 0);
    for (Particle& p : particles) {
        // Velocity changes before position: from rest with modifier 1 and dt 0.1, y speed becomes
        // -0.981 and the particle drops 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    if (emitting) AdvanceEmission(dt);
    if (playing && !emitting && particles.empty()) playing = false;
}

// Splits dt at cycle ends. With duration 1, cycleTime 0.9 and dt 0.3, it takes a step of 0.1, then
// one of 0.2 in the next cycle if looping; otherwise the rest is dropped.
void ParticleSystem::AdvanceEmission(float dt) {
    const float duration = std::max(main.duration, kMinDuration);
    float remaining = dt;
    while (remaining > 0 && emitting) {
        const bool cycleEnds = remaining >= duration - cycleTime;
        const float step = cycleEnds ? duration - cycleTime : remaining;
        const float end = cycleTime + step;
        for (const ParticleBurst& b : emission.bursts) {
            // The interval is half open, so a burst on the border between two steps fires only in
            // the later one.
            if (b.time >= cycleTime && b.time < end) EmitParticles(b.count);
        }
        // The fraction carries over: at rate 10 and steps of 0.04 the debt goes 0.4, 0.8, 1.2,
        // which emits one particle and keeps 0.2.
        emissionDebt += std::max(emission.rateOverTime, 0.0f) * step;
        const float whole = std::floor(emissionDebt);
        emissionDebt -= whole;
        EmitParticles(static_cast<int64_t>(whole));
        remaining -= step;
        cycleTime = end;
        if (cycleEnds) {
            cycleTime = 0;
            emitting = main.looping;
        }
    }
}

void ParticleSystem::EmitParticles(int64_t count) {
    // Room is negative when the maximum was lowered below the live count; then nothing is emitted
    // and nothing removed.
    const int64_t room = std::max<int64_t>(main.maxParticles, 0) - static_cast<int64_t>(particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const bool sphere = shape.type == ParticleShapeType::Sphere;
    const float spread = std::sin(glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)));
    const float lean = std::cos(glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)));
    for (int64_t i = 0; i < count; ++i) {
        const Vec3 u = InsideUnit(sphere);
        // The lean grows with distance from the axis: at angle 25, a rim point flies 25 degrees
        // outwards and one at half radius about 13.
        const Vec3 aim = sphere ? u : Vec3(u.x * spread, u.y * spread, lean);
        const Vec3 direction = glm::dot(aim, aim) > 1e-12f ? glm::normalize(aim) : Vec3(0, 0, 1);
        Particle p;
        p.position = origin + rotation * (u * shape.radius);
        p.velocity = rotation * direction * Draw(main.startSpeed);
        p.startLifetime = p.remainingLifetime = Draw(main.startLifetime);
        p.startSize = Draw(main.startSize);
        p.startColor = ToRgba32(main.startColor);
        particles.push_back(p);
    }
}

}  // namespace Engine

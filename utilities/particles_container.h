#pragma once
// Several particle emitters that act as one effect: played, stopped, cleared, emitted, moved
// and re-parented together, in the order of the list.

#include <cstdint>
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/transform.h"

namespace Utilities {

class ParticlesContainer final : public Engine::Cloneable<ParticlesContainer> {
public:
    EDGEFALL_COMPONENT_KIND(ParticlesContainer, Engine::Component);

    // The emitters of the effect, set by the designer. Entries that are empty or destroyed are
    // passed over.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;

    // World position of the container's node.
    Engine::Vec3 Position() const { return GetTransform().Position(); }
    void SetPosition(Engine::Vec3 value) { GetTransform().SetPosition(value); }
    void SetParent(Engine::Transform* parent, bool worldPositionStays) {
        GetTransform().SetParent(parent, worldPositionStays);
    }

    // With withChildren every emitter also starts the emitters below it.
    void Play(bool withChildren);
    // Emission ends, for the emitters below each one too; live particles finish their lives.
    void Stop();
    // Every emitter, and the ones below it, loses its live particles at once.
    void Clear();
    // Every emitter emits count particles now.
    void Emit(int32_t count);

    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Utilities

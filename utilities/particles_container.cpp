/*
 * Forwards each call to the emitters in list order, testing every reference first so that an empty
 * entry does not hold up the rest.
 */
#include "utilities/particles_container.h"

namespace Utilities {

void ParticlesContainer::Play(bool withChildren) {
    for (const auto& system : particleSystems) {
        if (system) system->Play(withChildren);
    }
}

void ParticlesContainer::Stop() {
    for (const auto& system : particleSystems) {
        // True takes in the emitters below as well; Play leaves that choice to its caller.
        if (system) system->Stop(true);
    }
}

void ParticlesContainer::Clear() {
    for (const auto& system : particleSystems) {
        if (system) system->Clear(true);
    }
}

void ParticlesContainer::Emit(int32_t count) {
    for (const auto& system : particleSystems) {
        if (system) system->Emit(count);
    }
}

void ParticlesContainer::RemapReferences(const Engine::CloneMap& map) {
    for (auto& system : particleSystems) system = map.Remap(system);
}

}  // namespace Utilities

/*
 * Manages the pair of material pointers: copying a slot shares one and duplicates the other.
 */
#include "engine/material_slot.h"

namespace Engine {

MaterialSlot::MaterialSlot(const MaterialSlot& other)
    : shared(other.shared), instance(other.instance ? std::make_shared<Material>(*other.instance) : nullptr) {}

MaterialSlot& MaterialSlot::operator=(const MaterialSlot& other) {
    if (this != &other) {
        shared = other.shared;
        instance = other.instance ? std::make_shared<Material>(*other.instance) : nullptr;
    }
    return *this;
}

void MaterialSlot::SetShared(std::shared_ptr<Material> material) {
    shared = std::move(material);
    // Drawn prefers the per-object copy, so keeping it would hide the new material.
    instance.reset();
}

const std::shared_ptr<Material>& MaterialSlot::Instance() {
    if (!instance) {
        // This is a snapshot: later colour changes to the shared material do not reach it. A
        // material named "Wood" yields "Wood (Instance)".
        instance = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>("Default");
        instance->SetName(instance->Name() + " (Instance)");
    }
    return instance;
}

}  // namespace Engine

#pragma once
// The material of one renderer: a shared material, and a per-object copy made the first time
// someone asks for the renderer's own material, so that recolouring one object leaves every
// other user of the shared material alone. Copying a slot (cloning a template) copies its
// per-object material too, so a clone never shares the original's copy.

#include <memory>

#include "engine/material.h"

namespace Engine {

class MaterialSlot {
public:
    MaterialSlot() = default;
    MaterialSlot(const MaterialSlot& other);
    MaterialSlot& operator=(const MaterialSlot& other);

    const std::shared_ptr<Material>& Shared() const { return shared; }
    // Replaces the shared material and drops the per-object copy.
    void SetShared(std::shared_ptr<Material> material);
    // The per-object copy, made from the shared material on first use (from a default material
    // when there is none).
    const std::shared_ptr<Material>& Instance();
    bool HasInstance() const { return instance != nullptr; }
    // What the renderer draws with: the per-object copy if there is one, else the shared one.
    const std::shared_ptr<Material>& Drawn() const { return instance ? instance : shared; }

private:
    std::shared_ptr<Material> shared;
    std::shared_ptr<Material> instance;
};

}  // namespace Engine

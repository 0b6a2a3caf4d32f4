#pragma once
// Draws a mesh with a material at its object's transform.

#include <memory>

#include "engine/component.h"
#include "engine/material_slot.h"
#include "engine/math_types.h"
#include "engine/mesh.h"

namespace Engine {

class MeshRenderer final : public Cloneable<MeshRenderer> {
public:
    EDGEFALL_COMPONENT_KIND(MeshRenderer, Component);

    const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }

    const std::shared_ptr<Material>& SharedMaterial() const { return material.Shared(); }
    // Gives the renderer this material as it is, dropping any per-object copy.
    void SetSharedMaterial(std::shared_ptr<Material> value) { material.SetShared(std::move(value)); }
    // This renderer's own copy of its material, made on first use.
    const std::shared_ptr<Material>& MaterialInstance() { return material.Instance(); }
    const std::shared_ptr<Material>& DrawnMaterial() const { return material.Drawn(); }

    bool ReceiveShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool value) { receiveShadows = value; }
    bool CastShadows() const { return castShadows; }
    void SetCastShadows(bool value) { castShadows = value; }

    // The world-space box around the mesh's local bounds as placed by the transform; a
    // renderer without a mesh gives an empty box at the object's position.
    Box3 Bounds() const;

private:
    std::shared_ptr<const Mesh> mesh;
    MaterialSlot material;
    bool receiveShadows = true;
    bool castShadows = true;
};

}  // namespace Engine

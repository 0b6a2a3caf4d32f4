/*
 * Maps the colour onto the renderer's material instance and the alpha onto its enabled state.
 */
#include "utilities/kit/alpha_animation/alpha_animated_mesh.h"

#include "engine/material.h"

namespace Utilities::AlphaAnimation {

Engine::Rgba AlphaAnimatedMesh::Color() { return Mesh().MaterialInstance()->GetColor(Engine::Material::ColorId()); }

void AlphaAnimatedMesh::SetColor(Engine::Rgba color) {
    Engine::MeshRenderer& renderer = Mesh();
    renderer.MaterialInstance()->SetColor(Engine::Material::ColorId(), color);
    // Switches only on a change: 0.5 to 0.2 touches nothing, and a negative alpha hides like 0.
    if (color.a <= 0 && renderer.Enabled()) {
        renderer.SetEnabled(false);
    } else if (color.a > 0 && !renderer.Enabled()) {
        renderer.SetEnabled(true);
    }
}

}  // namespace Utilities::AlphaAnimation

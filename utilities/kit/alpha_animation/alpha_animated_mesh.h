#pragma once
// Fades a mesh renderer through the "_Color" of its own material copy, so that other users of
// the shared material keep theirs. The renderer is off while the alpha is 0 and on above it.

#include "engine/mesh_renderer.h"
#include "utilities/alpha_animation/renderable.h"
#include "utilities/alpha_animation/wrapped_component.h"

namespace Utilities::AlphaAnimation {

class AlphaAnimatedMesh final : public Engine::Cloneable<AlphaAnimatedMesh, Renderable> {
public:
    EDGEFALL_COMPONENT_KIND(AlphaAnimatedMesh, Renderable);

    Engine::MeshRenderer& Mesh() { return wrapped.Get(GetSceneObject()); }

    Engine::Rgba Color() override;
    void SetColor(Engine::Rgba color) override;

private:
    WrappedComponent<Engine::MeshRenderer> wrapped;
};

}  // namespace Utilities::AlphaAnimation

#pragma once
// Fades an interface image. At alpha 0 the image is switched off, and switched on again by a
// later fade above 0 unless other code had switched it off.

#include "engine/image.h"
#include "utilities/alpha_animation/renderable.h"
#include "utilities/alpha_animation/wrapped_component.h"

namespace Utilities::AlphaAnimation {

class AlphaAnimatedImage final : public Engine::Cloneable<AlphaAnimatedImage, Renderable> {
public:
    EDGEFALL_COMPONENT_KIND(AlphaAnimatedImage, Renderable);

    Engine::Image& Image() { return wrapped.Get(GetSceneObject()); }

    Engine::Rgba Color() override;
    void SetColor(Engine::Rgba color) override;

private:
    WrappedComponent<Engine::Image> wrapped;
};

}  // namespace Utilities::AlphaAnimation

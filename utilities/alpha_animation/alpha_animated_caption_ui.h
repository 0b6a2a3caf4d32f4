#pragma once
// Fades an interface text label. At alpha 0 the label is switched off, and switched on again by
// a later fade above 0 unless other code had switched it off.

#include "engine/text.h"
#include "utilities/alpha_animation/renderable.h"
#include "utilities/alpha_animation/wrapped_component.h"

namespace Utilities::AlphaAnimation {

class AlphaAnimatedCaptionUi final : public Engine::Cloneable<AlphaAnimatedCaptionUi, Renderable> {
public:
    EDGEFALL_COMPONENT_KIND(AlphaAnimatedCaptionUi, Renderable);

    Engine::Text& Caption() { return wrapped.Get(GetSceneObject()); }

    Engine::Rgba Color() override;
    void SetColor(Engine::Rgba color) override;

private:
    WrappedComponent<Engine::Text> wrapped;
};

}  // namespace Utilities::AlphaAnimation

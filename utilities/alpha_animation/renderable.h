#pragma once
// The alpha wrapper that every faded visual component carries: it shows the wrapped component's
// colour as one readable and writable Color, so that colour and alpha animations can treat
// images, texts, meshes, sprites and particles alike.

#include <algorithm>

#include "engine/component.h"
#include "engine/math_types.h"

namespace Utilities::AlphaAnimation {

class Renderable : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(Renderable, Engine::Component);

    // Set by a wrapper that switched its component off because the alpha reached zero, so that
    // a later fade-in switches on only what the fade itself switched off. Nothing clears it.
    bool DisabledFromAnimator() const { return disabledFromAnimator; }
    void SetDisabledFromAnimator(bool value) { disabledFromAnimator = value; }

    // The highest alpha an alpha animation gives this wrapper, within [0, 1].
    float UpperBound() const { return upperBound; }
    void SetUpperBound(float value) { upperBound = std::clamp(value, 0.0f, 1.0f); }

    virtual Engine::Rgba Color() = 0;
    virtual void SetColor(Engine::Rgba color) = 0;

protected:
    // Switches a component by the written alpha, for wrappers that leave alone what other code
    // switched off: off at zero (remembering it), on again above zero only if it was the fade.
    void SwitchWithFlag(Engine::Component& wrapped, float alpha);

private:
    bool disabledFromAnimator = false;
    float upperBound = 1;
};

}  // namespace Utilities::AlphaAnimation

/*
 * Applies a written alpha to a component's enabled switch; a component already off when alpha
 * reaches zero leaves the flag as it was.
 */
#include "utilities/alpha_animation/renderable.h"

namespace Utilities::AlphaAnimation {

void Renderable::SwitchWithFlag(Engine::Component& wrapped, float alpha) {
    if (alpha <= 0 && wrapped.Enabled()) {
        disabledFromAnimator = true;
        wrapped.SetEnabled(false);
    } else if (alpha > 0 && disabledFromAnimator && !wrapped.Enabled()) {
        wrapped.SetEnabled(true);
    }
}

}  // namespace Utilities::AlphaAnimation

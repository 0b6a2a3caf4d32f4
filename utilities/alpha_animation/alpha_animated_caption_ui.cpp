/*
 * Passes an interface label's colour through, and after each write gives the new alpha to
 * SwitchWithFlag, which handles the on/off state.
 */
#include "utilities/alpha_animation/alpha_animated_caption_ui.h"

namespace Utilities::AlphaAnimation {

Engine::Rgba AlphaAnimatedCaptionUi::Color() { return Caption().Color(); }

void AlphaAnimatedCaptionUi::SetColor(Engine::Rgba color) {
    Engine::Text& caption = Caption();
    caption.SetColor(color);
    SwitchWithFlag(caption, color.a);
}

}  // namespace Utilities::AlphaAnimation

/*
 * Reads and writes the label's colour straight on its text mesh; nothing is cached here.
 */
#include "utilities/kit/alpha_animation/alpha_animated_caption.h"

namespace Utilities::AlphaAnimation {

Engine::Rgba AlphaAnimatedCaption::Color() { return Caption().Color(); }

void AlphaAnimatedCaption::SetColor(Engine::Rgba color) { Caption().SetColor(color); }

}  // namespace Utilities::AlphaAnimation

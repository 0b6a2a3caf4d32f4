/*
 * Passes an interface image's colour through; a write sets the colour first, then lets
 * SwitchWithFlag act on the alpha.
 */
#include "utilities/alpha_animation/alpha_animated_image.h"

namespace Utilities::AlphaAnimation {

Engine::Rgba AlphaAnimatedImage::Color() { return Image().Color(); }

void AlphaAnimatedImage::SetColor(Engine::Rgba color) {
    Engine::Image& image = Image();
    image.SetColor(color);
    SwitchWithFlag(image, color.a);
}

}  // namespace Utilities::AlphaAnimation

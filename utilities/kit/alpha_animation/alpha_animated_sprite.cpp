/*
 * Forwards the colour, alpha included, to the sprite renderer, which holds the only copy.
 */
#include "utilities/kit/alpha_animation/alpha_animated_sprite.h"

namespace Utilities::AlphaAnimation {

Engine::Rgba AlphaAnimatedSprite::Color() { return Sprite().Color(); }

void AlphaAnimatedSprite::SetColor(Engine::Rgba color) { Sprite().SetColor(color); }

}  // namespace Utilities::AlphaAnimation

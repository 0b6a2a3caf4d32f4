/*
 * Makes a sprite that covers a whole painted texture, after setting clamped, bilinear sampling and
 * applying the texture.
 */
#include "engine/sprite.h"

#include <utility>

namespace Engine {

std::shared_ptr<Sprite> SpriteOfPainting(std::string name, std::shared_ptr<Texture2D> texture) {
    texture->SetWrap(WrapMode::Clamp);
    texture->SetFilter(FilterMode::Bilinear);
    texture->Apply();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size must be read before the next line moves the pointer away and leaves it null.
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace Engine

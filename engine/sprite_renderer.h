#pragma once
// Draws a sprite in the world at its object's transform, tinted.

#include <memory>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace Engine {

class SpriteRenderer final : public Cloneable<SpriteRenderer> {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> value) { sprite = std::move(value); }
    Rgba Color() const { return color; }
    void SetColor(Rgba value) { color = value; }

private:
    std::shared_ptr<const Sprite> sprite;
    Rgba color{1, 1, 1, 1};
};

}  // namespace Engine

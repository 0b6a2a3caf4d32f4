#pragma once
// Draws a sprite in the world at its object's transform, tinted; one drawn over the meshes shows
// whole even where a mesh stands in front of it (a sign that must never hide behind a piece).

#include <memory>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace Engine {

class SpriteRenderer final : public Cloneable<SpriteRenderer> {
public:
    EDGEFALL_COMPONENT_KIND(SpriteRenderer, Component);

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> value) { sprite = std::move(value); }
    Rgba Color() const { return color; }
    void SetColor(Rgba value) { color = value; }
    bool DrawnOverMeshes() const { return drawnOverMeshes; }
    void SetDrawnOverMeshes(bool value) { drawnOverMeshes = value; }

private:
    std::shared_ptr<const Sprite> sprite;
    Rgba color{1, 1, 1, 1};
    bool drawnOverMeshes = false;
};

}  // namespace Engine

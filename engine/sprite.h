#pragma once
// A named region of a texture, drawn by sprite renderers and interface images.

#include <memory>
#include <string>

#include "engine/math_types.h"
#include "engine/rect.h"
#include "engine/texture2d.h"

namespace Engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                  // in texture pixels, from the bottom-left corner
    Vec2 pivot{0.5f};           // as a fraction of the rect
    float pixelsPerUnit = 100;  // texture pixels per world unit, for sprite renderers
    Vec4 border{0};             // texels kept unstretched by sliced images: left, bottom, right, top
};

// The whole of a texture the game painted itself, as a sprite: uploaded, clamped at its edges
// and filtered smoothly, as every shape drawn for the interface wants.
std::shared_ptr<Sprite> SpriteOfPainting(std::string name, std::shared_ptr<Texture2D> texture);

}  // namespace Engine

#pragma once
// Places the glyphs of a text inside a box. Coordinates are the box's own: origin at the box's
// centre, x to the right, y up, in the units of the label (canvas units or world units).

#include <string_view>
#include <vector>

#include "engine/math_types.h"

namespace Renderer {

class GlyphAtlas;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct GlyphQuad {
    Engine::Vec2 min{0};    // lower-left corner
    Engine::Vec2 max{0};    // upper-right corner
    Engine::Vec2 uvMin{0};  // texture coordinates of the lower-left corner (v grows downwards)
    Engine::Vec2 uvMax{0};
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    Engine::Vec2 inkMin{0};  // bounds of the drawn quads; zero when nothing is drawn
    Engine::Vec2 inkMax{0};
};

struct TextStyle {
    float size = 36;  // em size in label units
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    Engine::Vec2 box{0};  // width and height of the box the text is aligned in
};

// Lines break at '\n' only. Middle alignment centres the capitals' height of the lines, so digits
// sit optically centred; the atlas must already hold the text's glyphs (GlyphAtlas::Require).
TextBlock LayoutText(const GlyphAtlas& atlas, std::u32string_view text, const TextStyle& style);

// Width of each line's pen travel, in label units.
std::vector<float> MeasureLines(const GlyphAtlas& atlas, std::u32string_view text, float size);

}  // namespace Renderer

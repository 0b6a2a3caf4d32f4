#pragma once
// Building blocks of the interface templates: rectangle nodes under a parent, placed by anchor.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math_types.h"
#include "engine/object_store.h"
#include "engine/rect_transform.h"
#include "engine/sprite.h"
#include "engine/texture2d.h"

namespace App {

// A node anchored at one point of its parent, with the given pivot, size and offset.
Engine::RectTransform& UiNode(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent,
                              Engine::Vec2 anchor, Engine::Vec2 pivot, Engine::Vec2 size,
                              Engine::Vec2 position = Engine::Vec2(0));

// A node that fills its parent.
Engine::RectTransform& UiFill(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent);

// The rounded shape of cards and rows: corners of this radius in canvas units, so a row 120 high
// is a pill, like the round buttons beside the bar.
constexpr int32_t RoundedCornerRadius = 60;

// A white square with rounded corners, drawn sliced: the corners keep their radius on any size.
std::shared_ptr<const Engine::Sprite> RoundedSprite();

// Paints a white picture whose every quarter mirrors the bottom-left one: `alphaAt(x, y)` is asked
// for that quarter's pixels only, and each answer converted once and written four times (the
// interface's pictures are painted before the first frame, pixel by pixel). The texture's width
// and height are even.
template <class AlphaAt>
void PaintMirroredQuarters(Engine::Texture2D& texture, AlphaAt alphaAt) {
    const auto w = static_cast<size_t>(texture.Width()), h = static_cast<size_t>(texture.Height());
    std::vector<Engine::Rgba32> pixels(w * h);
    for (size_t y = 0; y < h / 2; ++y) {
        for (size_t x = 0; x < w / 2; ++x) {
            const Engine::Rgba32 color =
                Engine::ToRgba32({1, 1, 1, alphaAt(static_cast<int32_t>(x), static_cast<int32_t>(y))});
            pixels[y * w + x] = color;
            pixels[y * w + (w - 1 - x)] = color;
            pixels[(h - 1 - y) * w + x] = color;
            pixels[(h - 1 - y) * w + (w - 1 - x)] = color;
        }
    }
    texture.SetPixels32(std::move(pixels));
}

}  // namespace App

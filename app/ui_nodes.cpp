#include "app/ui_nodes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/texture2d.h"

namespace App {

Engine::RectTransform& UiNode(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent,
                              Engine::Vec2 anchor, Engine::Vec2 pivot, Engine::Vec2 size, Engine::Vec2 position) {
    auto& rect = library.CreateTemplate(name, &parent.GetTransform()).AddComponent<Engine::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::RectTransform& UiFill(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent) {
    auto& rect = UiNode(library, name, parent, Engine::Vec2(0), Engine::Vec2(0.5f), Engine::Vec2(0));
    // With anchors at (0,0) and (1,1), the zero size delta means no difference from the parent's
    // size.
    rect.SetAnchorMax(Engine::Vec2(1));
    return rect;
}

namespace {

std::shared_ptr<const Engine::Sprite> PaintRoundedSprite() {
    constexpr int32_t size = 2 * RoundedCornerRadius + 4;
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    const float r = static_cast<float>(RoundedCornerRadius);
    // The square is the same mirrored either way, to the last bit: its pixel centres and corner
    // centres are halves and wholes, which floats hold exactly.
    PaintMirroredQuarters(*texture, [r](int32_t x, int32_t y) {
        // Distance outside the rounded square, from the nearest corner's centre.
        const float px = std::clamp(static_cast<float>(x) + 0.5f, r, size - r);
        const float py = std::clamp(static_cast<float>(y) + 0.5f, r, size - r);
        const float d = std::hypot(static_cast<float>(x) + 0.5f - px, static_cast<float>(y) + 0.5f - py);
        return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
    });
    auto sprite = Engine::SpriteOfPainting("Rounded", std::move(texture));
    const float border = r + 1;
    sprite->border = {border, border, border, border};
    return sprite;
}

}  // namespace

std::shared_ptr<const Engine::Sprite> RoundedSprite() {
    // Painted once: every rounded node shows the very same picture.
    static const std::shared_ptr<const Engine::Sprite> sprite = PaintRoundedSprite();
    return sprite;
}

}  // namespace App

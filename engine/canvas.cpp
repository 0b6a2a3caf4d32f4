/*
 * Fits the canvas node to the screen. ScaleFactor works out the scale from the settings and screen
 * size, Refresh applies it and notes both values, and Update compares those notes with the present
 * ones each frame. Setters therefore need no call to Refresh; their effect shows at the next
 * Update.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/screen.h"

namespace Engine {
namespace {

Vec2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

}  // namespace

float Canvas::ScaleFactor() const {
    float scale = constantScaleFactor;
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        // A reference side below 1 counts as 1, which keeps the division away from zero.
        const Vec2 ratio = ScreenSize() / glm::max(referenceResolution, Vec2(1));
        switch (matchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // For a 2160x1920 screen and a 1080x1920 reference the ratios are 2 and 1; a match of
            // 0.5 gives 2^0.5, about 1.41, where a plain average would give 1.5.
            scale = std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), match));
            break;
        }
        case ScreenMatchMode::Expand: scale = std::min(ratio.x, ratio.y); break;
        case ScreenMatchMode::Shrink: scale = std::max(ratio.x, ratio.y); break;
        }
    }
    // Zero, infinite and NaN results become 1, because Refresh divides by this value.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

void Canvas::Refresh() {
    SceneObject& object = GetSceneObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    const Vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    Transform& t = GetTransform();
    t.SetLocalScale(Vec3(scale));
    rect->SetAnchorMin(Vec2(0.5f));
    rect->SetAnchorMax(Vec2(0.5f));
    rect->SetPivot(Vec2(0.5f));
    rect->SetSizeDelta(screen / scale);
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    refreshedScreen = screen;
    refreshedScale = scale;
}

void Canvas::Update() {
    // Just these two values are compared, so a node moved or resized by other code stays so until
    // one of them changes.
    if (ScreenSize() != refreshedScreen || ScaleFactor() != refreshedScale) Refresh();
}

Canvas* Canvas::Of(const SceneObject& object) {
    // Starts at the object itself, so its own canvas wins over one further up.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (Canvas* c = t->GetSceneObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

}  // namespace Engine

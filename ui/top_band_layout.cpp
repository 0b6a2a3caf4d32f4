/*
 * A snapshot of the screen, the canvas scale, the bar's width and the best text's visibility
 * drives the layout: Update compares it with the one last laid out and calls Refresh when they
 * differ. Refresh divides pixel lengths by the canvas scale and works in order: sizes and margins,
 * the corner controls, the bar's scale from the room they leave, then the text below it. The
 * tuning fields are not in the snapshot, so changing them alone needs a direct call to Refresh.
 */
#include "ui/top_band_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/transform.h"

namespace UI {
namespace {

// A screen that does not know its density is taken for a baseline phone's.
constexpr float kFallbackDpi = 160;
// The top share of the screen that notches and camera holes may cover.
constexpr float kNotchShare = 0.05f;
// The best result stands this far under the percentage.
constexpr float kBestTextGap = 24;

// Both anchors share one point, so the size delta is the button's whole size, and the centred
// pivot makes position its middle.
void Place(Button* button, Engine::Vec2 anchor, Engine::Vec2 position, float size, float fontSize) {
    if (!button) return;
    if (auto* rect = button->GetSceneObject().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetPivot(Engine::Vec2(0.5f));
        rect->SetSizeDelta(Engine::Vec2(size));
        rect->SetAnchoredPosition(position);
    }
    if (Engine::Text* label = button->label.Get()) label->SetFontSize(static_cast<int32_t>(std::lround(fontSize)));
}

}  // namespace

TopBandLayout::Shape TopBandLayout::CurrentShape() const {
    const Engine::Canvas* canvas = Engine::Canvas::Of(GetSceneObject());
    const LevelBar* bar = levelBar.Get();
    const Engine::RectTransform* best = bestText.Get();
    Shape shape;
    shape.width = Engine::Screen::Width();
    shape.height = Engine::Screen::Height();
    shape.dpi = Engine::Screen::Dpi();
    shape.pixelsPerPoint = Engine::Screen::PixelsPerPoint();
    shape.scale = canvas ? canvas->ScaleFactor() : 1;
    shape.barWidth = bar ? bar->FullWidth() : 0;
    shape.bestShown = best && best->GetSceneObject().ActiveSelf();
    shape.insets = Engine::Screen::SafeInsets();
    return shape;
}

void TopBandLayout::Update() {
    if (CurrentShape() != laidOut) Refresh();
}

void TopBandLayout::Refresh() {
    const Shape shape = CurrentShape();
    laidOut = shape;
    const float s = shape.scale;
    const float dpi = shape.dpi > 0 ? shape.dpi : kFallbackDpi;
    const float screenWidth = static_cast<float>(shape.width) / s;
    const float screenHeight = static_cast<float>(shape.height) / s;

    // Pixel minimums become canvas units through s. At scale 1, 480 dpi and 3 pixels per point,
    // both minimums are 144, so a designed size of 100 grows to 144 and a font of 56 to 81.
    const float size = std::max(buttonSize, std::max(minimumInches * dpi, minimumPoints * shape.pixelsPerPoint) / s);
    const float gap = std::max(buttonGap, gapPoints * shape.pixelsPerPoint / s);
    const float edge = std::max(edgeMargin, gap);
    const float top = std::max(kNotchShare * screenHeight, shape.insets.top / s) + edge;
    const float left = shape.insets.left / s + edge;
    const float right = shape.insets.right / s + edge;
    const bool wide = shape.width > shape.height;
    const float fontSize = buttonFontSize * size / buttonSize;

    // Anchored at the top edge, where y grows upwards, so distances down the screen are negative.
    const float rowY = -(top + size * 0.5f);
    Place(restartButton.Get(), {0, 1}, {left + size * 0.5f, rowY}, size, fontSize);
    Place(undoButton.Get(), {0, 1},
          wide ? Engine::Vec2(left + size * 1.5f + gap, rowY) : Engine::Vec2(left + size * 0.5f, rowY - size - gap),
          size, fontSize);
    Place(settingsButton.Get(), {1, 1}, {-(right + size * 0.5f), rowY}, size, fontSize);
    const float controlsBottom = wide ? top + size : top + 2 * size + gap;

    // The bar is centred, so the wider corner decides the room it has.
    const float corner = std::max(left + (wide ? 2 * size + gap : size), right + size) + gap;
    // A missing bar or one of zero width may leave this at 0, hence the check before the division.
    const float natural = shape.barWidth + barEnds;
    const float height = std::max(barBottom - barTop, 1.0f);
    float barScale = size / buttonSize;
    if (natural > 0) barScale = std::min(barScale, (screenWidth - 2 * corner) / natural);
    // The lower bound keeps the scale positive when the corners or the top margin leave no room at
    // all. The upper bound is at least 1, since size is never below buttonSize.
    barScale = std::clamp(std::min(barScale, (maxBandShare * screenHeight - top) / height), 0.1f, size / buttonSize);
    float bandBottom = controlsBottom;
    if (Engine::RectTransform* node = levelBarNode.Get()) {
        // Lifts the node by the scaled barTop, so that the badges, not the node's own top, start
        // at the top margin.
        node->SetAnchoredPosition({0, -(top - barTop * barScale)});
        node->GetTransform().SetLocalScale(Engine::Vec3(barScale, barScale, 1));
        bandBottom = std::max(bandBottom, top + height * barScale);
    }
    if (Engine::RectTransform* best = bestText.Get()) {
        best->SetAnchoredPosition({0, -(top + (height + kBestTextGap) * barScale)});
        best->GetTransform().SetLocalScale(Engine::Vec3(barScale, barScale, 1));
        // A hidden text is still placed but does not lengthen the band. Showing it changes the
        // snapshot, which brings a new layout.
        if (shape.bestShown)
            bandBottom = std::max(bandBottom, top + (height + kBestTextGap + best->Size().y) * barScale);
    }
    bandBottomPixels = bandBottom * s;
}

void TopBandLayout::RemapReferences(const Engine::CloneMap& map) {
    levelBarNode = map.Remap(levelBarNode);
    levelBar = map.Remap(levelBar);
    bestText = map.Remap(bestText);
    restartButton = map.Remap(restartButton);
    undoButton = map.Remap(undoButton);
    settingsButton = map.Remap(settingsButton);
}

}  // namespace UI

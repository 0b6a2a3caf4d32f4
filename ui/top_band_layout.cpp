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
// The stakes stand this far under the percentage, and the best result this far under them.
constexpr float kBelowBarGap = 24;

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
    const Engine::RectTransform* shownStakes = stakes.Get();
    Shape shape;
    shape.width = Engine::Screen::Width();
    shape.height = Engine::Screen::Height();
    shape.dpi = Engine::Screen::Dpi();
    shape.pixelsPerPoint = Engine::Screen::PixelsPerPoint();
    shape.scale = canvas ? canvas->ScaleFactor() : 1;
    shape.barWidth = bar ? bar->FullWidth() : 0;
    shape.stakesShown = shownStakes && shownStakes->GetSceneObject().ActiveSelf();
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

    const float size = std::max(buttonSize, std::max(minimumInches * dpi, minimumPoints * shape.pixelsPerPoint) / s);
    const float gap = std::max(buttonGap, gapPoints * shape.pixelsPerPoint / s);
    const float edge = std::max(edgeMargin, gap);
    const float top = std::max(kNotchShare * screenHeight, shape.insets.top / s) + edge;
    const float left = shape.insets.left / s + edge;
    const float right = shape.insets.right / s + edge;
    const bool wide = shape.width > shape.height;
    const float fontSize = buttonFontSize * size / buttonSize;

    const float rowY = -(top + size * 0.5f);
    Place(restartButton.Get(), {0, 1}, {left + size * 0.5f, rowY}, size, fontSize);
    Place(undoButton.Get(), {0, 1},
          wide ? Engine::Vec2(left + size * 1.5f + gap, rowY) : Engine::Vec2(left + size * 0.5f, rowY - size - gap),
          size, fontSize);
    Place(settingsButton.Get(), {1, 1}, {-(right + size * 0.5f), rowY}, size, fontSize);
    Place(hintButton.Get(), {1, 1},
          wide ? Engine::Vec2(-(right + size * 1.5f + gap), rowY)
               : Engine::Vec2(-(right + size * 0.5f), rowY - size - gap),
          size, fontSize);
    const float controlsBottom = wide ? top + size : top + 2 * size + gap;

    // The bar is centred, so the wider corner decides the room it has.
    const float cornerWidth = wide ? 2 * size + gap : size;
    const float corner = std::max(left, right) + cornerWidth + gap;
    const float natural = shape.barWidth + barEnds;
    const float height = std::max(barBottom - barTop, 1.0f);
    float barScale = size / buttonSize;
    if (natural > 0) barScale = std::min(barScale, (screenWidth - 2 * corner) / natural);
    barScale = std::clamp(std::min(barScale, (maxBandShare * screenHeight - top) / height), 0.1f, size / buttonSize);
    // The badge of the level being played opens the map, so it keeps a thumb's size where the bar
    // shrinks below it: both badges grow on their own, and the bar between them shrinks further to
    // leave them room beside the corners. A grown badge reaches above and below the bar's band.
    const float thumb = std::max(minimumInches * dpi, minimumPoints * shape.pixelsPerPoint) / s;
    float badgeScale = 1;
    if (badgeSize * barScale < thumb) {
        const float track = std::max(natural - 2 * badgeSize, 1.0f);
        barScale = std::clamp((screenWidth - 2 * corner - 2 * thumb) / track, 0.1f, barScale);
        badgeScale = thumb / (badgeSize * barScale);
    }
    const float badgeOverhang = badgeScale > 1 ? (thumb - badgeSize * barScale) * 0.5f : 0.0f;
    float bandBottom = controlsBottom;
    if (LevelBar* bar = levelBar.Get()) {
        for (Engine::Image* badge : {bar->prevLevelImage.Get(), bar->nextLevelImage.Get()}) {
            if (badge) badge->GetTransform().SetLocalScale(Engine::Vec3(badgeScale, badgeScale, 1));
        }
    }
    const float barTopY = top + badgeOverhang;
    // What a grown percentage adds below the bar, in the bar's units.
    float percentGrowth = 0;
    LevelBar* shownBar = levelBar.Get();
    if (Engine::Text* percent = shownBar ? shownBar->progressPercentText.Get() : nullptr;
        percent && percentFontSize > 0) {
        const float font = std::max(percentFontSize, minimumLabelPoints * shape.pixelsPerPoint / s / barScale);
        percent->SetFontSize(static_cast<int32_t>(std::lround(font)));
        percentGrowth = percentHeight * (font / percentFontSize - 1);
        if (auto* rect = percent->GetSceneObject().GetComponent<Engine::RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, percentHeight + percentGrowth});
    }
    const float below = height + percentGrowth;
    if (Engine::RectTransform* node = levelBarNode.Get()) {
        node->SetAnchoredPosition({0, -(barTopY - barTop * barScale)});
        node->GetTransform().SetLocalScale(Engine::Vec3(barScale, barScale, 1));
        bandBottom = std::max({bandBottom, barTopY + below * barScale, top + 2 * badgeOverhang + badgeSize * barScale});
    }
    // Down from the bar node's top, in canvas units: where the next line under the bar goes.
    float lineTop = barTopY + below * barScale;
    if (Engine::RectTransform* line = stakes.Get()) {
        float stakesScale = barScale;
        if (stakesFontSize > 0)
            stakesScale = std::max(barScale, minimumLabelPoints * shape.pixelsPerPoint / s / stakesFontSize);
        line->SetAnchoredPosition({0, -(lineTop + kBelowBarGap * barScale)});
        line->GetTransform().SetLocalScale(Engine::Vec3(stakesScale, stakesScale, 1));
        if (shape.stakesShown) {
            lineTop += kBelowBarGap * barScale + line->Size().y * stakesScale;
            bandBottom = std::max(bandBottom, lineTop);
        }
    }
    if (Engine::RectTransform* best = bestText.Get()) {
        best->SetAnchoredPosition({0, -(lineTop + kBelowBarGap * barScale)});
        best->GetTransform().SetLocalScale(Engine::Vec3(barScale, barScale, 1));
        if (shape.bestShown) bandBottom = std::max(bandBottom, lineTop + (kBelowBarGap + best->Size().y) * barScale);
    }
    bandBottomPixels = bandBottom * s;
}

void TopBandLayout::RemapReferences(const Engine::CloneMap& map) {
    levelBarNode = map.Remap(levelBarNode);
    levelBar = map.Remap(levelBar);
    stakes = map.Remap(stakes);
    bestText = map.Remap(bestText);
    restartButton = map.Remap(restartButton);
    undoButton = map.Remap(undoButton);
    hintButton = map.Remap(hintButton);
    settingsButton = map.Remap(settingsButton);
}

}  // namespace UI

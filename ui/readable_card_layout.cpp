/*
 * Every frame, scales the holder so that the card's smallest line stays readable, working from the
 * canvas and screen as they are then, so a rotation is followed.
 */
#include "ui/readable_card_layout.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace UI {

float ReadableCardLayout::ScaleForScreen() const {
    const Engine::Canvas* canvas = Engine::Canvas::Of(GetSceneObject());
    const float s = canvas ? canvas->ScaleFactor() : 1;
    if (s <= 0 || cardSize.x <= 0 || cardSize.y <= 0) return 1;
    float scale = 1;
    // With 14 points, a 60-unit font, a canvas scale of 0.2 and one pixel per point, this asks for
    // 14 / 12, about 1.17.
    if (smallestFontSize > 0)
        scale = std::max(scale, minimumLabelPoints * Engine::Screen::PixelsPerPoint() / (s * smallestFontSize));
    const float fits = std::min(fitShare * static_cast<float>(Engine::Screen::Width()) / s / cardSize.x,
                                fitShare * static_cast<float>(Engine::Screen::Height()) / s / cardSize.y);
    return std::min(scale, fits);
}

void ReadableCardLayout::Update() {
    const float scale = ScaleForScreen();
    GetTransform().SetLocalScale(Engine::Vec3(scale, scale, 1));
}

}  // namespace UI

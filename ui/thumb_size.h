#pragma once
// The smallest side a thumb can hit, in a canvas's units on the screen as it is now: the larger of
// minimumInches at the screen's density and minimumPoints in the platform's points (CSS pixels in
// a browser, window units on a desktop).

#include <algorithm>

#include "engine/screen.h"

namespace UI {

inline float ThumbUnits(float minimumInches, float minimumPoints, float canvasScale) {
    // A screen that does not know its density is taken for a baseline phone's.
    constexpr float kFallbackDpi = 160;
    const float dpi = Engine::Screen::Dpi() > 0 ? Engine::Screen::Dpi() : kFallbackDpi;
    const float pixels = std::max(minimumInches * dpi, minimumPoints * Engine::Screen::PixelsPerPoint());
    return pixels / (canvasScale > 0 ? canvasScale : 1);
}

}  // namespace UI

#pragma once
// The screen the game is shown on, as the frontend reports it.

#include "engine/math_types.h"

namespace Engine {

class Screen {
public:
    // Size in pixels. A size below 1 (a minimised window) keeps the last usable size.
    static int32_t Width();
    static int32_t Height();
    static void SetSize(int32_t width, int32_t height);
    // Dots per inch; 0 when the platform does not know (negative values read as 0).
    static float Dpi();
    static void SetDpi(float dpi);
    // Back to the defaults: a 1080 x 1920 portrait phone at 160 dpi.
    static void Reset();
};

}  // namespace Engine

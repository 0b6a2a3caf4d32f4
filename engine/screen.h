#pragma once
// The screen the game is shown on, as the frontend reports it.

#include "engine/math_types.h"

namespace Engine {

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

class Screen {
public:
    // Size in pixels. A size below 1 (a minimised window) keeps the last usable size.
    static int32_t Width();
    static int32_t Height();
    static void SetSize(int32_t width, int32_t height);
    // Dots per inch; 0 when the platform does not know (negative values read as 0).
    static float Dpi();
    static void SetDpi(float dpi);
    // Pixels per point, the unit in which a platform sizes its controls (a CSS pixel in the
    // browser, a window unit on the desktop); always above 0, 1 until told.
    static float PixelsPerPoint();
    static void SetPixelsPerPoint(float pixels);
    // The edges that a notch, rounded corners or a system bar cover, in pixels; none until told.
    // Negative values read as 0.
    static Insets SafeInsets();
    static void SetSafeInsets(Insets insets);
    // Back to the defaults: a 1080 x 1920 portrait phone at 160 dpi.
    static void Reset();
};

}  // namespace Engine

/*
 * Keeps one screen state for the whole process behind static getters and setters. Changes of size
 * or safe insets are noted as picture activity; dpi and point scale are stored without a note.
 */
#include "engine/screen.h"

#include <algorithm>

#include "engine/picture_activity.h"

namespace Engine {
namespace {

struct ScreenState {
    int32_t width = 1080;
    int32_t height = 1920;
    float dpi = 160;
    float pixelsPerPoint = 1;
    Insets safeInsets;
};

ScreenState& CurrentScreen() {
    static ScreenState state;
    return state;
}

}  // namespace

int32_t Screen::Width() { return CurrentScreen().width; }
int32_t Screen::Height() { return CurrentScreen().height; }

void Screen::SetSize(int32_t width, int32_t height) {
    // One bad side rejects the pair: 0 x 900 leaves both width and height as they were.
    if (width < 1 || height < 1) return;
    if (CurrentScreen().width != width || CurrentScreen().height != height) PictureActivity::Note();
    CurrentScreen().width = width;
    CurrentScreen().height = height;
}

float Screen::Dpi() { return CurrentScreen().dpi; }
void Screen::SetDpi(float dpi) { CurrentScreen().dpi = std::max(dpi, 0.0f); }
float Screen::PixelsPerPoint() { return CurrentScreen().pixelsPerPoint; }
void Screen::SetPixelsPerPoint(float pixels) {
    if (pixels > 0) CurrentScreen().pixelsPerPoint = pixels;
}

Insets Screen::SafeInsets() { return CurrentScreen().safeInsets; }
void Screen::SetSafeInsets(Insets insets) {
    // Clamped before the comparison, so a left inset of -5 over a stored 0 counts as no change.
    const Insets kept{std::max(insets.left, 0.0f), std::max(insets.top, 0.0f), std::max(insets.right, 0.0f),
                      std::max(insets.bottom, 0.0f)};
    // New insets frame the board anew, also when the screen's size stays (a notice on the page).
    if (kept != CurrentScreen().safeInsets) PictureActivity::Note();
    CurrentScreen().safeInsets = kept;
}

// Assigns a fresh state from the member defaults, without noting picture activity.
void Screen::Reset() { CurrentScreen() = {}; }

}  // namespace Engine

#pragma once
// Drives the engine's polled pointer the way a thumb does, one scene frame per pointer sample at a
// fixed frame delta: press, move, release, and a whole swipe made of them.

#include <cmath>

#include "engine/input.h"
#include "engine/math_types.h"
#include "engine/scene.h"
#include "engine/screen.h"

namespace Testing {

class PointerGestures {
public:
    // Used when the screen reports no density; a baseline phone screen.
    static constexpr float FallbackDpi = 160;

    PointerGestures(Engine::Scene& scene, float frameDelta) : scene(scene), frameDelta(frameDelta) {}

    static Engine::Vec2 ScreenCentre() {
        return {static_cast<float>(Engine::Screen::Width()) / 2, static_cast<float>(Engine::Screen::Height()) / 2};
    }
    static float PixelsPerInch() { return Engine::Screen::Dpi() > 0 ? Engine::Screen::Dpi() : FallbackDpi; }

    // Each runs one frame with the pointer so.
    void Press(Engine::Vec2 at) { Sample(true, at); }
    void MoveTo(Engine::Vec2 at) { Sample(true, at); }
    void Release() { Sample(false, position); }
    Engine::Vec2 Position() const { return position; }

    // Press at `from`, travel `inches` along `direction` in `moveFrames` equal moves, release: one
    // frame each. Half an inch over four frames crosses the usual 0.2-inch drag distance on the
    // second move.
    void Swipe(Engine::Vec2 direction, float inches = 0.5f, int moveFrames = 4, Engine::Vec2 from = ScreenCentre()) {
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        const Engine::Vec2 step = direction / length * inches * PixelsPerInch() / static_cast<float>(moveFrames);
        Press(from);
        for (int k = 1; k <= moveFrames; ++k) MoveTo(from + step * static_cast<float>(k));
        Release();
    }

private:
    void Sample(bool down, Engine::Vec2 at) {
        position = at;
        scene.Pointer().SetPointer(down, at);
        scene.Tick(frameDelta);
    }

    Engine::Scene& scene;
    float frameDelta;
    Engine::Vec2 position{0};
};

}  // namespace Testing

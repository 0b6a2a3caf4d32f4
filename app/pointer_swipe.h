#pragma once
// A swipe made the way a thumb makes it, through the engine's polled pointer: press at the
// screen's centre, drag half an inch in a few equal steps, release; one pointer sample per frame.
// The headless game plays its scripted swipes with it, and the desktop turns arrow keys into it,
// so that every swipe goes through the same input path as a real one.

#include <optional>

#include "engine/math_types.h"

namespace App {

class PointerSwipe {
public:
    static constexpr float Inches = 0.5f;
    static constexpr int MoveFrames = 4;

    // Screen directions (x right, y up) of the letters U, D, L and R; nothing for any other.
    static std::optional<Engine::Vec2> DirectionOf(char letter);

    // Starts a swipe along a screen direction; a swipe under way is dropped.
    void Begin(Engine::Vec2 direction);
    // Whether samples of a swipe are still to come.
    bool Active() const { return step >= 0; }
    // Queues the next pointer sample of the swipe, if any. Call once before each frame.
    void Feed();

private:
    Engine::Vec2 from{0};
    Engine::Vec2 stride{0};
    int step = -1;  // 0 press, 1..MoveFrames moves, MoveFrames + 1 release
};

}  // namespace App

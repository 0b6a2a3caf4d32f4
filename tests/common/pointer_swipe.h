#pragma once
// A swipe made the way a thumb makes it, through a scene's polled pointer: press at the screen's
// centre, drag half an inch in a few equal steps, release; one pointer sample per frame. Tests
// play swipes with it to go through the same input path as a real touch.

#include <cmath>
#include <optional>

#include "engine/input.h"
#include "engine/math_types.h"
#include "engine/screen.h"
#include "game/input_manager.h"
#include "rules/swipe.h"

namespace Testing {

class PointerSwipe {
public:
    static constexpr float Inches = 0.5f;
    static constexpr int MoveFrames = 4;

    // Screen directions (x right, y up) of the letters U, D, L and R; nothing for any other.
    static std::optional<Engine::Vec2> DirectionOf(char letter) {
        const std::optional<Rules::Swipe> swipe = Rules::SwipeFromLetter(letter);
        if (!swipe) return std::nullopt;
        return Rules::ScreenDirection(*swipe);
    }

    // Starts a swipe along a screen direction; a swipe under way is dropped.
    void Begin(Engine::Vec2 direction) {
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        if (!(length > 0)) return;
        from = Engine::Vec2(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())) *
               0.5f;
        stride = direction / length * (Inches * Game::InputManager::DotsPerInch() / static_cast<float>(MoveFrames));
        step = 0;
    }
    // Whether samples of a swipe are still to come.
    bool Active() const { return step >= 0; }
    // Queues the next pointer sample of the swipe, if any. Call once before each frame.
    void Feed(Engine::Input& pointer) {
        if (step < 0) return;
        if (step <= MoveFrames) {
            pointer.SetPointer(true, from + stride * static_cast<float>(step));
            ++step;
            return;
        }
        pointer.SetPointer(false, from + stride * static_cast<float>(MoveFrames));
        step = -1;
    }

private:
    Engine::Vec2 from{0};
    Engine::Vec2 stride{0};
    int step = -1;  // 0 press, 1..MoveFrames moves, MoveFrames + 1 release
};

}  // namespace Testing

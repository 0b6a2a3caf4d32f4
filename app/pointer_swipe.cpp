/*
 * Begin fixes the start point and the step in pixels, and each Feed turns the step counter into
 * one pointer sample.
 */
#include "app/pointer_swipe.h"

#include <cmath>

#include "engine/input.h"
#include "engine/screen.h"
#include "game/input_manager.h"
#include "rules/swipe.h"

namespace App {

std::optional<Engine::Vec2> PointerSwipe::DirectionOf(char letter) {
    const std::optional<Rules::Swipe> swipe = Rules::SwipeFromLetter(letter);
    if (!swipe) return std::nullopt;
    return Rules::ScreenDirection(*swipe);
}

void PointerSwipe::Begin(Engine::Vec2 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written negated so that NaN is refused as well as zero; a swipe under way then continues.
    if (!(length > 0)) return;
    from =
        Engine::Vec2(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())) * 0.5f;
    // At 100 dots per inch: 0.5 * 100 / 4 = 12.5 pixels a frame.
    stride = direction / length * (Inches * Game::InputManager::DotsPerInch() / static_cast<float>(MoveFrames));
    step = 0;
}

void PointerSwipe::Feed() {
    if (step < 0) return;
    if (step <= MoveFrames) {
        Engine::Input::SetPointer(true, from + stride * static_cast<float>(step));
        ++step;
        return;
    }
    // Released where the last move ended, so the release adds no travel.
    Engine::Input::SetPointer(false, from + stride * static_cast<float>(MoveFrames));
    step = -1;
}

}  // namespace App

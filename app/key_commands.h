#pragma once
// The game's keys, the same on the desktop and in the browser: the arrows and W, A, S, D swipe,
// Z or Backspace undoes, R restarts, M switches the sound off and on.
//
// Swipes go through the engine's polled pointer as a thumb's swipe would (PointerSwipe), one at
// a time, so keys play exactly as touches do; undo, restart and mute act at once.

#include <deque>
#include <optional>
#include <string_view>

#include "app/pointer_swipe.h"
#include "engine/math_types.h"

namespace App {

class GameScene;

enum class KeyCommand { SwipeUp, SwipeDown, SwipeLeft, SwipeRight, Undo, Restart, Mute };

// The command of a key by its name: the browser's names ("ArrowUp", "w", "Backspace") or the
// desktop's ("Up", "W", "Backspace"); letters in either case. Nothing for any other key.
std::optional<KeyCommand> KeyCommandOf(std::string_view keyName);

class KeyCommands {
public:
    void Press(KeyCommand command, GameScene& game);
    // Call once before each frame: a waiting swipe starts when the one before is done and the
    // player's own pointer is up.
    void Feed(bool playerPointerDown);

private:
    std::deque<Engine::Vec2> swipes;
    PointerSwipe swipe;
};

}  // namespace App

#pragma once
// The game's keys, the same on the desktop and in the browser: the arrows and W, A, S, D swipe,
// Z or Backspace undoes, R restarts, H asks for a hint, M switches the sound off and on. A key is
// only translated here; what its command does, and when, the player's commands decide.

#include <optional>
#include <string_view>

#include "app/player_commands.h"

namespace App {

// The command of a key by its name: the browser's names ("ArrowUp", "w", "Backspace") or the
// desktop's ("Up", "W", "Backspace"); letters in either case. Nothing for any other key.
std::optional<PlayerCommand> KeyCommandOf(std::string_view keyName);

}  // namespace App

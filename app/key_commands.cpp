/*
 * Lowercases the name once and compares it whole with fixed spellings, so "ArrowUp", "Up" and "W"
 * all end at the same swipe.
 */
#include "app/key_commands.h"

#include <cctype>
#include <string>

namespace App {

std::optional<PlayerCommand> KeyCommandOf(std::string_view keyName) {
    std::string key;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the unsigned char.
    for (const char c : keyName) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "arrowup" || key == "up" || key == "w") return PlayerCommand::SwipeUp;
    if (key == "arrowdown" || key == "down" || key == "s") return PlayerCommand::SwipeDown;
    if (key == "arrowleft" || key == "left" || key == "a") return PlayerCommand::SwipeLeft;
    if (key == "arrowright" || key == "right" || key == "d") return PlayerCommand::SwipeRight;
    if (key == "z" || key == "backspace") return PlayerCommand::Undo;
    if (key == "r") return PlayerCommand::Restart;
    if (key == "h") return PlayerCommand::Hint;
    if (key == "m") return PlayerCommand::Mute;
    return std::nullopt;
}

}  // namespace App

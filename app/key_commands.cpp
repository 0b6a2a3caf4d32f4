/*
 * Turns key names into commands and carries them out: Press runs undo, restart and mute itself but
 * only queues a swipe's direction, and Feed later hands the queue, oldest first, to the
 * PointerSwipe.
 */
#include "app/key_commands.h"

#include <cctype>
#include <string>

#include "app/game_scene.h"
#include "game/sound_setting.h"

namespace App {

std::optional<KeyCommand> KeyCommandOf(std::string_view keyName) {
    std::string key;
    // tolower is undefined for negative values, which a plain char holds for non-ASCII bytes,
    // hence the cast.
    for (const char c : keyName) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "arrowup" || key == "up" || key == "w") return KeyCommand::SwipeUp;
    if (key == "arrowdown" || key == "down" || key == "s") return KeyCommand::SwipeDown;
    if (key == "arrowleft" || key == "left" || key == "a") return KeyCommand::SwipeLeft;
    if (key == "arrowright" || key == "right" || key == "d") return KeyCommand::SwipeRight;
    if (key == "z" || key == "backspace") return KeyCommand::Undo;
    if (key == "r") return KeyCommand::Restart;
    if (key == "m") return KeyCommand::Mute;
    return std::nullopt;
}

void KeyCommands::Press(KeyCommand command, GameScene& game) {
    switch (command) {
    case KeyCommand::SwipeUp: swipes.emplace_back(0, 1); break;
    case KeyCommand::SwipeDown: swipes.emplace_back(0, -1); break;
    case KeyCommand::SwipeLeft: swipes.emplace_back(-1, 0); break;
    case KeyCommand::SwipeRight: swipes.emplace_back(1, 0); break;
    case KeyCommand::Undo: game.Comforts().Undo(); break;
    case KeyCommand::Restart: game.Comforts().Restart(); break;
    case KeyCommand::Mute: Game::SoundSetting::Toggle(); break;
    }
}

void KeyCommands::Feed(bool playerPointerDown) {
    // Only the start waits for the player's pointer; a swipe under way goes on even if that
    // pointer comes down.
    if (!swipe.Active() && !swipes.empty() && !playerPointerDown) {
        swipe.Begin(swipes.front());
        swipes.pop_front();
    }
    // Also runs in the frame that began a swipe, so its press goes out without a frame's delay.
    swipe.Feed();
}

}  // namespace App

#pragma once
// Where game code asks for a short vibration: Haptics::Vibrate(30). The frontend installs what
// makes it (the web page's navigator.vibrate, where the browser has one); without it (the desktop,
// the headless game, tests) requests go nowhere. Whether the player wants vibration is the game's
// setting, not this hook's.

#include <cstdint>

#include "engine/callback.h"

namespace Engine {

class Haptics {
public:
    using Backend = Callback<void(int32_t milliseconds)>;

    // Durations of 0 or less are ignored.
    static void Vibrate(int32_t milliseconds);
    // Whether the device can vibrate: a backend is installed.
    static bool Available();
    // Empty removes it.
    static void SetBackend(Backend backend);
};

}  // namespace Engine

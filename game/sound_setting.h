#pragma once
// Whether the player wants sound, kept in the persistent store under "SoundMuted" (int: 1 muted,
// 0 not) and passed on to the engine's audio holder, which drops requests while muted. A missing
// setting means sound on; one that is not 0 or 1 is logged, leaves sound on, and stays in the
// store until the player sets it again.

namespace Game {

class SoundSetting {
public:
    static constexpr const char* MutedKey = "SoundMuted";

    // Reads the setting from the current store; the host calls it once the store is installed.
    static void Load();
    static bool On();
    // Tells the audio holder, and stores and saves the setting.
    static void SetOn(bool on);
    // The M key: sound off when on, on when off.
    static void Toggle();
};

}  // namespace Game

#pragma once
// The player's settings of the settings panel, kept in the persistent store and saved as soon as
// they change:
// - sound: SoundSetting's "SoundMuted";
// - "ReducedMotion" (int, 1 on, 0 off; off when absent): a shorter completion sequence without
//   particles, and a steady colour instead of pulses; moves keep their rules and timings;
// - "Vibration" (int, 1 on, 0 off; on when absent): a short vibration when a cube falls, on
//   devices that can vibrate.
// A stored flag that is not 0 or 1 is logged and reads as its default.

namespace Game {

class ComfortSettings {
public:
    static constexpr const char* ReducedMotionKey = "ReducedMotion";
    static constexpr const char* VibrationKey = "Vibration";

    static bool SoundOn();
    static void SetSoundOn(bool on);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool VibrationOn();
    static void SetVibrationOn(bool on);
};

}  // namespace Game

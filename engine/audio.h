#pragma once
// Where game code asks for a sound: Audio::Play(SoundEffect::Push). The frontend installs the
// backend that makes the sound; without one (tests, the headless game) requests go nowhere.
// While muted, requests are dropped before they reach the backend.
//
// The mute flag is the player's setting, kept in the store under "SoundMuted" (int: 1 muted,
// 0 not). Frontends call LoadMuted once their store is installed.

#include <memory>
#include <string_view>

#include "engine/audio_backend.h"
#include "engine/sound_effect.h"

namespace Engine {

class Audio {
public:
    static constexpr const char* MutedKey = "SoundMuted";

    static void Play(SoundEffect effect);
    // By name; an unknown name is logged as a warning and plays nothing.
    static void Play(std::string_view name);

    static bool Muted();
    // Tells the backend, and stores and saves the setting.
    static void SetMuted(bool muted);
    // Reads the setting from the current store. A missing one means sound on; one that is not
    // 0 or 1 is logged, leaves sound on, and stays in the store until the player sets it again.
    static void LoadMuted();

    // Takes over the backend and tells it the mute flag; null removes it.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* Backend();
};

}  // namespace Engine

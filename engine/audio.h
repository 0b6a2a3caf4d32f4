#pragma once
// Where the game asks for a sound: Audio::Play(clip), by the clip's number in the sound bank the
// frontend's backend was made with. Without a backend (tests, the headless game) requests go
// nowhere. While muted, requests are dropped before they reach the backend. Whether the player
// wants sound, and where that is kept, is the game's setting, not this holder's.

#include <memory>

#include "engine/audio_backend.h"
#include "engine/sound_bank.h"

namespace Engine {

class Audio {
public:
    static void Play(SoundClip clip);

    static bool Muted();
    // Tells the backend.
    static void SetMuted(bool muted);

    // Takes over the backend and tells it the mute flag; null removes it.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* Backend();
};

}  // namespace Engine

#pragma once
// What a frontend gives Audio to make sound: something that starts an effect now. Calls come on
// the main thread; a backend that mixes elsewhere does its own locking.

#include "engine/sound_effect.h"

namespace Engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void Play(SoundEffect effect) = 0;
    // Muting also silences what is already playing, so a toggle is heard at once.
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace Engine

#pragma once
// What a frontend gives Audio to make sound: something that starts a clip of its sound bank now.
// Calls come on the main thread; a backend that mixes elsewhere does its own locking.

#include "engine/sound_bank.h"

namespace Engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A number past the bank's clips plays nothing.
    virtual void Play(SoundClip clip) = 0;
    // Muting also silences what is already playing, so a toggle is heard at once.
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace Engine

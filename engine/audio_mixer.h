#pragma once
// Sums the clips that are playing into one mono buffer, for backends that feed a sound device
// themselves. Up to MaxVoices clips sound at once; a start with every voice busy takes the
// voice that has played longest. Mix never allocates, so it may run on an audio thread; the
// caller keeps Start, SetMuted and Mix from running at the same time.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/sound_bank.h"

namespace Engine {

class AudioMixer {
public:
    static constexpr size_t MaxVoices = 8;
    using Clips = std::vector<std::vector<float>>;

    // The samples of every clip, by its number.
    explicit AudioMixer(Clips clips);

    // A number past the clips, or an empty clip, starts nothing.
    void Start(SoundClip clip);
    // Muting stops every voice, and starts are ignored until sound is on again.
    void SetMuted(bool muted);
    bool Muted() const { return muted; }
    size_t ActiveVoices() const { return voiceCount; }

    // Overwrites out with the sum of the playing voices, clamped to [-1, 1], and moves them on by
    // as many samples. Voices that reach their clip's end stop.
    void Mix(std::span<float> out);

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;
        size_t position = 0;
    };

    Clips clips;
    std::array<Voice, MaxVoices> voices{};
    size_t voiceCount = 0;
    bool muted = false;
};

}  // namespace Engine

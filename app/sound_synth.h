#pragma once
// Renders the game's sound effects from a few oscillators and filtered noise, so no audio file
// ships with the game and every platform plays the very same samples.
//
// Each effect is mono float PCM at SampleRate, shorter than 0.6 s, faded in and out so that it
// starts and ends on silence (no click), and scaled to a peak well below full scale so that
// several can sound at once. Rendering is deterministic: its noise comes from its own fixed
// sequence, never from the shared random generator.

#include <vector>

#include "engine/sound_bank.h"
#include "game/sound_effect.h"

namespace App {

class SoundSynth {
public:
    static constexpr int SampleRate = 48000;

    static std::vector<float> Render(Game::SoundEffect effect);
    // Every effect, each at its index: what a frontend makes its sound device with.
    static Engine::SoundBank Bank();
};

}  // namespace App

#pragma once
// Renders the game's sound effects from a few oscillators and filtered noise, so no audio file
// ships with the game and every platform plays the very same samples.
//
// Each effect is mono float PCM at SampleRate, shorter than 0.6 s, faded in and out so that it
// starts and ends on silence (no click), and scaled to a peak well below full scale so that
// several can sound at once. Rendering is deterministic: its noise comes from its own fixed
// sequence, never from the shared random generator.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/sound_bank.h"
#include "game/sound_effect.h"

namespace App {

// What renders one effect's samples (sound_synth.cpp).
class SoundVoice;

class SoundSynth {
public:
    static constexpr int SampleRate = 48000;

    static std::vector<float> Render(Game::SoundEffect effect);
    // Every effect, each at its index: what a frontend makes its sound device with.
    static Engine::SoundBank Bank();

    // One effect rendered a slice at a time, so that a frontend can make its sounds between frames
    // without a long one: the samples are those of Render.
    class Rendering {
    public:
        explicit Rendering(Game::SoundEffect effect);
        ~Rendering();
        Rendering(Rendering&&) noexcept;
        Rendering& operator=(Rendering&&) noexcept;

        // Renders up to `count` more samples; true once the effect is whole.
        bool Continue(size_t count);
        // The whole effect, rendered to its end first.
        std::vector<float> Take();

    private:
        Game::SoundEffect effect;
        size_t total;  // the effect's length in samples
        std::vector<float> samples;
        size_t done = 0;
        std::unique_ptr<SoundVoice> voice;
    };
};

}  // namespace App

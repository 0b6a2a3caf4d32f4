// The game's synthesised effects: short, audible, quiet enough to overlap, free of clicks, each its
// own, and the bank a sound device is made with holds each at its index and mixes within full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/sound_synth.h"
#include "engine/audio_mixer.h"

using namespace App;
using Game::AllSoundEffects;
using Game::SoundEffect;
using Game::SoundEffectIndex;
using Game::SoundEffectName;

namespace {

// The largest magnitude in the half-open range from..to, so negative swings count too. An empty
// range gives 0; the caller keeps to within the size.
float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

class SoundSynthTest : public ::testing::TestWithParam<SoundEffect> {};

// Runs once for each effect the suite below is instantiated with.
TEST_P(SoundSynthTest, IsShortAudibleQuietAndStartsAndEndsOnSilence) {
    const std::vector<float> samples = SoundSynth::Render(GetParam());
    ASSERT_FALSE(samples.empty());
    // The bank test relies on this too, as it compares the clips with a fresh rendering.
    EXPECT_EQ(samples, SoundSynth::Render(GetParam())) << "the same samples every time";

    const float seconds = static_cast<float>(samples.size()) / SoundSynth::SampleRate;
    EXPECT_GT(seconds, 0.05f);
    EXPECT_LE(seconds, 0.6f);

    // The root mean square measures loudness over the whole clip, so one lone spike in silence
    // would not pass.
    double squares = 0;
    for (const float s : samples) squares += static_cast<double>(s) * s;
    EXPECT_GT(std::sqrt(squares / static_cast<double>(samples.size())), 0.02) << "audible, not silence";
    // Two effects at this limit add up to 1.0 at most, which is full scale.
    EXPECT_LE(Peak(samples, 0, samples.size()), 0.5f) << "room for several effects at once";

    // No click: the ends are silent and reached smoothly, and nothing inside jumps.
    const size_t ms = SoundSynth::SampleRate / 1000;
    EXPECT_LT(std::abs(samples.front()), 1e-4f);
    EXPECT_LT(std::abs(samples.back()), 1e-4f);
    // A quarter of a millisecond at the start but a whole one at the end, so the attack may rise
    // faster than the tail fades. At 48000 samples a second that would be 12 and 48 samples.
    EXPECT_LT(Peak(samples, 0, ms / 4), 0.02f);
    EXPECT_LT(Peak(samples, samples.size() - ms, samples.size()), 0.02f);
    float largestStep = 0;
    // Begins at 1 because each sample is compared with the one before it.
    for (size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LT(largestStep, 0.1f);
}

// A frontend may render an effect a slice at a time between frames: the filters' and the phase's
// state carries over from one slice to the next, so any slicing gives the same samples.
TEST_P(SoundSynthTest, RenderedInSlicesIsTheSameEffect) {
    const std::vector<float> whole = SoundSynth::Render(GetParam());
    for (const size_t slice : {size_t{1}, size_t{997}, whole.size() - 1}) {
        SoundSynth::Rendering rendering(GetParam());
        int steps = 1;
        while (!rendering.Continue(slice)) ++steps;
        EXPECT_EQ(steps, static_cast<int>((whole.size() + slice - 1) / slice)) << "slices of " << slice;
        EXPECT_EQ(rendering.Take(), whole) << "slices of " << slice;
    }
}

// The generator names each case after its effect; gtest needs these names unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryEffect, SoundSynthTest, ::testing::ValuesIn(AllSoundEffects),
                         [](const auto& info) { return std::string(SoundEffectName(info.param)); });

TEST(SoundSynthTest, EffectsSoundDifferent) {
    for (const SoundEffect a : AllSoundEffects) {
        for (const SoundEffect b : AllSoundEffects) {
            if (a == b) continue;
            EXPECT_NE(SoundSynth::Render(a), SoundSynth::Render(b));
        }
    }
}

TEST(SoundSynthTest, TheBankHoldsEveryEffectAtItsIndexAndMixesWithinFullScale) {
    const Engine::SoundBank bank = SoundSynth::Bank();
    EXPECT_EQ(bank.sampleRate, SoundSynth::SampleRate);
    // Must hold before the loop below indexes the clips.
    ASSERT_EQ(bank.clips.size(), AllSoundEffects.size());
    for (const SoundEffect effect : AllSoundEffects) {
        EXPECT_EQ(bank.clips[SoundEffectIndex(effect)], SoundSynth::Render(effect));
    }

    Engine::AudioMixer mixer(bank.clips);
    // All start before the single Mix, so they overlap from the first sample.
    for (const SoundEffect effect : AllSoundEffects) mixer.Start(SoundEffectIndex(effect));
    // As long as the Push clip, so only that stretch of the mix is judged.
    std::vector<float> out(bank.clips[SoundEffectIndex(SoundEffect::Push)].size());
    mixer.Mix(out);
    EXPECT_GT(Peak(out, 0, out.size()), 0.1f);
    // The limit of 0.5 on each clip does not ensure this by itself: three peaks of 0.5 falling
    // together would sum to 1.5.
    EXPECT_LE(Peak(out, 0, out.size()), 1.0f);
}

}  // namespace

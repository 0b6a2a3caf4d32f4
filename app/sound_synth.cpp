#include "app/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace App {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Rate = static_cast<float>(SoundSynth::SampleRate);

size_t Samples(float seconds) { return static_cast<size_t>(seconds * Rate); }
float Time(size_t i) { return static_cast<float>(i) / Rate; }

// White noise in [-1, 1] from a fixed xorshift sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state;
};

// A one-pole low-pass filter whose cutoff may change from sample to sample.
class LowPass {
public:
    float Next(float x, float cutoff) {
        y += (1 - std::exp(-2 * Pi * cutoff / Rate)) * (x - y);
        return y;
    }

private:
    float y = 0;
};

// 0 -> 1 along half a cosine.
float Rise(float u) { return 0.5f - 0.5f * std::cos(Pi * std::clamp(u, 0.0f, 1.0f)); }

// Raised-cosine ramps at both ends: the first and the last sample are exactly 0.
void Fade(std::vector<float>& samples, float inSeconds, float outSeconds) {
    const size_t n = samples.size();
    const size_t in = std::min(Samples(inSeconds), n);
    const size_t out = std::min(Samples(outSeconds), n);
    for (size_t i = 0; i < in; ++i) samples[i] *= Rise(static_cast<float>(i) / static_cast<float>(in));
    for (size_t k = 0; k < out; ++k) samples[n - 1 - k] *= Rise(static_cast<float>(k) / static_cast<float>(out));
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
    float highest = 0;
    for (const float s : samples) highest = std::max(highest, std::abs(s));
    if (highest <= 0) return;
    for (float& s : samples) s *= peak / highest;
}

// Band-passed noise whose band sweeps up and back down while it swells and fades: air rushing by.
std::vector<float> Whoosh() {
    std::vector<float> out(Samples(0.32f));
    Noise noise(0x5eed1u);
    LowPass upper1, upper2, lower;
    const float swell = 0.35f;  // share of the length spent getting louder
    for (size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(out.size());
        const float sweep = std::sin(Pi * u);
        const float top = 400 + 1400 * sweep;
        const float low = upper2.Next(upper1.Next(noise.Next(), top), top);
        const float band = low - lower.Next(low, 0.3f * top);
        const float envelope = u < swell ? Rise(u / swell) : 1 - Rise((u - swell) / (1 - swell));
        out[i] = band * envelope;
    }
    Fade(out, 0.005f, 0.02f);
    ScaleToPeak(out, 0.3f);
    return out;
}

// A few quickly damped body modes and a dull tap on top: a wooden block struck once.
std::vector<float> Knock() {
    struct Mode {
        float frequency, decay, level;
    };
    constexpr std::array<Mode, 3> Modes{{{190, 0.035f, 1.0f}, {480, 0.022f, 0.6f}, {1150, 0.012f, 0.3f}}};
    std::vector<float> out(Samples(0.14f));
    Noise noise(0x4b0cu);
    LowPass tap;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        float s = 0.4f * tap.Next(noise.Next(), 1800) * std::exp(-t / 0.004f);
        for (const Mode& m : Modes) s += m.level * std::sin(2 * Pi * m.frequency * t) * std::exp(-t / m.decay);
        out[i] = s;
    }
    Fade(out, 0.0015f, 0.02f);
    ScaleToPeak(out, 0.4f);
    return out;
}

// A rounded tone gliding down from 620 Hz to 180 Hz as it dies away.
std::vector<float> FallingTone() {
    const float length = 0.5f;
    std::vector<float> out(Samples(length));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        const float frequency = 620 * std::pow(180.0f / 620, t / length);
        phase += 2 * Pi * frequency / Rate;
        out[i] = (std::sin(phase) + 0.25f * std::sin(2 * phase)) * std::exp(-t / 0.3f);
    }
    Fade(out, 0.015f, 0.06f);
    ScaleToPeak(out, 0.28f);
    return out;
}

// C, E, G and the C above, each struck a little after the last and ringing out like a bell.
std::vector<float> Arpeggio() {
    struct Note {
        float frequency, onset, decay;
    };
    constexpr std::array<Note, 4> Notes{
        {{523.25f, 0.0f, 0.12f}, {659.26f, 0.07f, 0.12f}, {783.99f, 0.14f, 0.12f}, {1046.5f, 0.21f, 0.2f}}};
    constexpr float Attack = 0.004f;
    std::vector<float> out(Samples(0.58f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        float s = 0;
        for (const Note& note : Notes) {
            const float local = t - note.onset;
            if (local < 0) continue;
            const float w = 2 * Pi * note.frequency * local;
            const float tone = std::sin(w) + 0.3f * std::sin(2 * w) + 0.1f * std::sin(3 * w);
            s += tone * Rise(local / Attack) * std::exp(-local / note.decay);
        }
        out[i] = s;
    }
    Fade(out, 0.002f, 0.04f);
    ScaleToPeak(out, 0.32f);
    return out;
}

// A high E and the B above it struck together, short and glassy.
std::vector<float> Chime() {
    constexpr float length = 0.3f;
    std::vector<float> out(Samples(length));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        const float a = 2 * Pi * 1318.5f * t, b = 2 * Pi * 1975.5f * t;
        out[i] = (std::sin(a) + 0.5f * std::sin(b) + 0.15f * std::sin(2 * a)) * Rise(t / 0.003f) * std::exp(-t / 0.08f);
    }
    Fade(out, 0.002f, 0.03f);
    ScaleToPeak(out, 0.26f);
    return out;
}

}  // namespace

std::vector<float> SoundSynth::Render(Game::SoundEffect effect) {
    using Game::SoundEffect;
    switch (effect) {
    case SoundEffect::SlideStart: return Whoosh();
    case SoundEffect::Push: return Knock();
    case SoundEffect::CubeFall: return FallingTone();
    case SoundEffect::LevelComplete: return Arpeggio();
    case SoundEffect::StarPop: return Chime();
    }
    return {};
}

Engine::SoundBank SoundSynth::Bank() {
    Engine::SoundBank bank{SampleRate, {}};
    bank.clips.resize(Game::SoundEffectCount);
    for (const Game::SoundEffect effect : Game::AllSoundEffects) {
        bank.clips[Game::SoundEffectIndex(effect)] = Render(effect);
    }
    return bank;
}

}  // namespace App

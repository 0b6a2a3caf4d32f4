#include "app/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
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

}  // namespace

// Each effect is a voice: sample i from what the samples before it left (its filters, its phase),
// asked for in order from 0, before the ends are faded and the whole is scaled to its peak.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    virtual float Sample(size_t i) = 0;
};

namespace {

// Band-passed noise whose band sweeps up and back down while it swells and fades: air rushing by.
class Whoosh final : public SoundVoice {
public:
    explicit Whoosh(size_t length) : length(length) {}
    float Sample(size_t i) override {
        const float u = static_cast<float>(i) / static_cast<float>(length);
        const float sweep = std::sin(Pi * u);
        const float top = 400 + 1400 * sweep;
        const float low = upper2.Next(upper1.Next(noise.Next(), top), top);
        const float band = low - lower.Next(low, 0.3f * top);
        const float swell = 0.35f;  // share of the length spent getting louder
        const float envelope = u < swell ? Rise(u / swell) : 1 - Rise((u - swell) / (1 - swell));
        return band * envelope;
    }

private:
    size_t length;
    Noise noise{0x5eed1u};
    LowPass upper1, upper2, lower;
};

// A few quickly damped body modes and a dull tap on top: a wooden block struck once.
class Knock final : public SoundVoice {
public:
    float Sample(size_t i) override {
        struct Mode {
            float frequency, decay, level;
        };
        constexpr std::array<Mode, 3> Modes{{{190, 0.035f, 1.0f}, {480, 0.022f, 0.6f}, {1150, 0.012f, 0.3f}}};
        const float t = Time(i);
        float s = 0.4f * tap.Next(noise.Next(), 1800) * std::exp(-t / 0.004f);
        for (const Mode& m : Modes) s += m.level * std::sin(2 * Pi * m.frequency * t) * std::exp(-t / m.decay);
        return s;
    }

private:
    Noise noise{0x4b0cu};
    LowPass tap;
};

// A rounded tone gliding down from 620 Hz to 180 Hz as it dies away.
class FallingTone final : public SoundVoice {
public:
    static constexpr float Length = 0.5f;
    float Sample(size_t i) override {
        const float t = Time(i);
        const float frequency = 620 * std::pow(180.0f / 620, t / Length);
        phase += 2 * Pi * frequency / Rate;
        return (std::sin(phase) + 0.25f * std::sin(2 * phase)) * std::exp(-t / 0.3f);
    }

private:
    float phase = 0;
};

// C, E, G and the C above, each struck a little after the last and ringing out like a bell.
class Arpeggio final : public SoundVoice {
public:
    float Sample(size_t i) override {
        struct Note {
            float frequency, onset, decay;
        };
        constexpr std::array<Note, 4> Notes{
            {{523.25f, 0.0f, 0.12f}, {659.26f, 0.07f, 0.12f}, {783.99f, 0.14f, 0.12f}, {1046.5f, 0.21f, 0.2f}}};
        constexpr float Attack = 0.004f;
        const float t = Time(i);
        float s = 0;
        for (const Note& note : Notes) {
            const float local = t - note.onset;
            if (local < 0) continue;
            const float w = 2 * Pi * note.frequency * local;
            const float tone = std::sin(w) + 0.3f * std::sin(2 * w) + 0.1f * std::sin(3 * w);
            s += tone * Rise(local / Attack) * std::exp(-local / note.decay);
        }
        return s;
    }
};

// A high E and the B above it struck together, short and glassy.
class Chime final : public SoundVoice {
public:
    float Sample(size_t i) override {
        const float t = Time(i);
        const float a = 2 * Pi * 1318.5f * t, b = 2 * Pi * 1975.5f * t;
        return (std::sin(a) + 0.5f * std::sin(b) + 0.15f * std::sin(2 * a)) * Rise(t / 0.003f) * std::exp(-t / 0.08f);
    }
};

// An effect's length, the fades at its ends and its peak, with its voice.
struct Shape {
    float seconds, fadeIn, fadeOut, peak;
};

Shape ShapeOf(Game::SoundEffect effect) {
    using Game::SoundEffect;
    switch (effect) {
    case SoundEffect::SlideStart: return {0.32f, 0.005f, 0.02f, 0.3f};
    case SoundEffect::Push: return {0.14f, 0.0015f, 0.02f, 0.4f};
    case SoundEffect::CubeFall: return {FallingTone::Length, 0.015f, 0.06f, 0.28f};
    case SoundEffect::LevelComplete: return {0.58f, 0.002f, 0.04f, 0.32f};
    case SoundEffect::StarPop: return {0.3f, 0.002f, 0.03f, 0.26f};
    }
    return {0, 0, 0, 0};
}

std::unique_ptr<SoundVoice> VoiceOf(Game::SoundEffect effect, size_t length) {
    using Game::SoundEffect;
    switch (effect) {
    case SoundEffect::SlideStart: return std::make_unique<Whoosh>(length);
    case SoundEffect::Push: return std::make_unique<Knock>();
    case SoundEffect::CubeFall: return std::make_unique<FallingTone>();
    case SoundEffect::LevelComplete: return std::make_unique<Arpeggio>();
    case SoundEffect::StarPop: return std::make_unique<Chime>();
    }
    return nullptr;
}

}  // namespace

SoundSynth::Rendering::Rendering(Game::SoundEffect effect) : effect(effect), total(Samples(ShapeOf(effect).seconds)) {
    voice = VoiceOf(effect, total);
    // Reserved, not filled: every effect's rendering is set up before the first frame, and zeroing
    // samples that are about to be written cost a slow phone milliseconds there. An effect with no
    // voice is silence.
    if (voice) {
        samples.reserve(total);
    } else {
        samples.resize(total);
    }
}

SoundSynth::Rendering::~Rendering() = default;
SoundSynth::Rendering::Rendering(Rendering&&) noexcept = default;
SoundSynth::Rendering& SoundSynth::Rendering::operator=(Rendering&&) noexcept = default;

bool SoundSynth::Rendering::Continue(size_t count) {
    if (!voice) return true;
    const size_t end = done + std::min(count, total - done);
    for (; done < end; ++done) samples.push_back(voice->Sample(done));
    if (done < total) return false;
    const Shape shape = ShapeOf(effect);
    Fade(samples, shape.fadeIn, shape.fadeOut);
    ScaleToPeak(samples, shape.peak);
    voice.reset();
    return true;
}

std::vector<float> SoundSynth::Rendering::Take() {
    Continue(total);
    return std::move(samples);
}

std::vector<float> SoundSynth::Render(Game::SoundEffect effect) { return Rendering(effect).Take(); }

Engine::SoundBank SoundSynth::Bank() {
    Engine::SoundBank bank{SampleRate, {}};
    bank.clips.resize(Game::SoundEffectCount);
    for (const Game::SoundEffect effect : Game::AllSoundEffects) {
        bank.clips[Game::SoundEffectIndex(effect)] = Render(effect);
    }
    return bank;
}

}  // namespace App

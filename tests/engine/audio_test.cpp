// Sound: the synthesised effects, the mixer, and the Audio holder with its stored mute setting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_mixer.h"
#include "engine/file_prefs_store.h"
#include "engine/log_capture.h"
#include "engine/prefs_store.h"
#include "engine/sound_synth.h"
#include "tests/common/recording_audio.h"

using namespace Engine;

namespace {

float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

class SoundSynthTest : public ::testing::TestWithParam<SoundEffect> {};

TEST_P(SoundSynthTest, IsShortAudibleQuietAndStartsAndEndsOnSilence) {
    const std::vector<float> samples = SoundSynth::Render(GetParam());
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples, SoundSynth::Render(GetParam())) << "the same samples every time";

    const float seconds = static_cast<float>(samples.size()) / SoundSynth::SampleRate;
    EXPECT_GT(seconds, 0.05f);
    EXPECT_LE(seconds, 0.6f);

    double squares = 0;
    for (const float s : samples) squares += static_cast<double>(s) * s;
    EXPECT_GT(std::sqrt(squares / static_cast<double>(samples.size())), 0.02) << "audible, not silence";
    EXPECT_LE(Peak(samples, 0, samples.size()), 0.5f) << "room for several effects at once";

    // No click: the ends are silent and reached smoothly, and nothing inside jumps.
    const size_t ms = SoundSynth::SampleRate / 1000;
    EXPECT_LT(std::abs(samples.front()), 1e-4f);
    EXPECT_LT(std::abs(samples.back()), 1e-4f);
    EXPECT_LT(Peak(samples, 0, ms / 4), 0.02f);
    EXPECT_LT(Peak(samples, samples.size() - ms, samples.size()), 0.02f);
    float largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LT(largestStep, 0.1f);
}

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

TEST(SoundEffectTest, NamesRoundTripAndUnknownNamesAreNothing) {
    for (const SoundEffect effect : AllSoundEffects) EXPECT_EQ(effect, FindSoundEffect(SoundEffectName(effect)));
    EXPECT_EQ(std::nullopt, FindSoundEffect("push"));
    EXPECT_EQ(std::nullopt, FindSoundEffect(""));
}

// Clips of plain values, so sums are easy to read.
AudioMixer::Clips TestClips() {
    AudioMixer::Clips clips;
    clips[SoundEffectIndex(SoundEffect::SlideStart)] = {0.25f, 0.25f, 0.25f, 0.25f};
    clips[SoundEffectIndex(SoundEffect::Push)] = {0.5f, 0.5f};
    clips[SoundEffectIndex(SoundEffect::CubeFall)] = {0.5f, -0.9f, -0.9f};
    clips[SoundEffectIndex(SoundEffect::LevelComplete)] = std::vector<float>(1000, 0.01f);
    return clips;
}

std::vector<float> Mix(AudioMixer& mixer, size_t n) {
    std::vector<float> out(n, 123.0f);
    mixer.Mix(out);
    return out;
}

TEST(AudioMixerTest, SumsVoicesAcrossBuffersAndDropsThemAtTheirEnd) {
    AudioMixer mixer(TestClips());
    EXPECT_EQ(std::vector<float>(3, 0.0f), Mix(mixer, 3)) << "silence when idle";
    mixer.Start(SoundEffect::SlideStart);
    mixer.Start(SoundEffect::Push);
    EXPECT_EQ(2u, mixer.ActiveVoices());
    EXPECT_EQ((std::vector<float>{0.75f, 0.75f, 0.25f}), Mix(mixer, 3));
    EXPECT_EQ(1u, mixer.ActiveVoices());
    EXPECT_EQ((std::vector<float>{0.25f, 0, 0}), Mix(mixer, 3));
    EXPECT_EQ(0u, mixer.ActiveVoices());
}

TEST(AudioMixerTest, ClampsTheSumToFullScale) {
    AudioMixer mixer(TestClips());
    for (int i = 0; i < 3; ++i) mixer.Start(SoundEffect::Push);
    mixer.Start(SoundEffect::CubeFall);
    mixer.Start(SoundEffect::CubeFall);
    // 1.5 + 1.0, then 1.5 - 1.8, then -1.8.
    const std::vector<float> out = Mix(mixer, 3);
    EXPECT_EQ(1, out[0]);
    EXPECT_NEAR(-0.3f, out[1], 1e-6f);
    EXPECT_EQ(-1, out[2]);
}

TEST(AudioMixerTest, AStartWithEveryVoiceBusyTakesTheOldestVoice) {
    AudioMixer mixer(TestClips());
    mixer.Start(SoundEffect::LevelComplete);
    Mix(mixer, 500);
    for (size_t i = 1; i < AudioMixer::MaxVoices; ++i) mixer.Start(SoundEffect::LevelComplete);
    Mix(mixer, 1);
    mixer.Start(SoundEffect::LevelComplete);
    EXPECT_EQ(AudioMixer::MaxVoices, mixer.ActiveVoices());
    // Had the first voice kept playing, it would end within these samples.
    Mix(mixer, 499);
    EXPECT_EQ(AudioMixer::MaxVoices, mixer.ActiveVoices());
}

TEST(AudioMixerTest, MutedMixesNothingAndStopsWhatPlays) {
    AudioMixer mixer(TestClips());
    mixer.Start(SoundEffect::SlideStart);
    mixer.SetMuted(true);
    mixer.Start(SoundEffect::Push);
    EXPECT_EQ(0u, mixer.ActiveVoices());
    EXPECT_EQ(std::vector<float>(4, 0.0f), Mix(mixer, 4));
    mixer.SetMuted(false);
    mixer.Start(SoundEffect::Push);
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0}), Mix(mixer, 3)) << "a voice from before the mute stays stopped";
}

TEST(AudioMixerTest, MixesTheSynthesisedEffects) {
    AudioMixer::Clips clips;
    for (const SoundEffect effect : AllSoundEffects) clips[SoundEffectIndex(effect)] = SoundSynth::Render(effect);
    AudioMixer mixer(clips);
    for (const SoundEffect effect : AllSoundEffects) mixer.Start(effect);
    const std::vector<float> out = Mix(mixer, clips[SoundEffectIndex(SoundEffect::Push)].size());
    EXPECT_GT(Peak(out, 0, out.size()), 0.1f);
    EXPECT_LE(Peak(out, 0, out.size()), 1.0f);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { PrefsStore::SetCurrent(nullptr); }
    void TearDown() override {
        Audio::SetBackend(nullptr);
        Audio::SetMuted(false);
        PrefsStore::SetCurrent(nullptr);
    }
};

TEST_F(AudioTest, WithoutABackendRequestsGoNowhere) {
    ASSERT_EQ(nullptr, Audio::Backend());
    Audio::Play(SoundEffect::Push);
    Audio::Play("CubeFall");
}

TEST_F(AudioTest, RequestsReachTheBackendByValueAndByName) {
    Testing::RecordingAudio audio;
    LogCapture log;
    Audio::Play(SoundEffect::SlideStart);
    Audio::Play("LevelComplete");
    Audio::Play("Whistle");
    EXPECT_EQ((std::vector<std::string>{"SlideStart", "LevelComplete"}), audio.PlayedNames());
    EXPECT_EQ((std::vector<LogEntry>{{LogSeverity::Warning, "Unknown sound effect \"Whistle\""}}), log.Entries());
}

TEST_F(AudioTest, MutedRequestsAreDroppedAndTheBackendIsTold) {
    Testing::RecordingAudio audio;
    Audio::SetMuted(true);
    EXPECT_TRUE(audio.BackendMuted());
    Audio::Play(SoundEffect::Push);
    Audio::Play("Push");
    EXPECT_TRUE(audio.Played().empty());
    Audio::SetMuted(false);
    EXPECT_FALSE(audio.BackendMuted());
    Audio::Play(SoundEffect::Push);
    EXPECT_EQ(1u, audio.Played().size());
}

TEST_F(AudioTest, ABackendInstalledLaterLearnsTheMuteFlag) {
    struct Backend final : AudioBackend {
        void Play(SoundEffect) override {}
        void SetMuted(bool value) override { muted = value; }
        bool muted = false;
    };
    Audio::SetMuted(true);
    auto backend = std::make_unique<Backend>();
    const Backend& installed = *backend;
    Audio::SetBackend(std::move(backend));
    EXPECT_TRUE(installed.muted);
}

TEST_F(AudioTest, TheMuteSettingSurvivesARestartInTheFileStore) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("edgefall-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";

    PrefsStore::SetCurrent(std::make_unique<FilePrefsStore>(file));
    Audio::LoadMuted();
    EXPECT_FALSE(Audio::Muted()) << "sound is on until the player mutes it";
    Audio::SetMuted(true);  // saved at once: no quit needed
    EXPECT_EQ(1, PrefsStore::Current().GetInt("SoundMuted"));

    PrefsStore::SetCurrent(nullptr);
    Audio::LoadMuted();
    EXPECT_FALSE(Audio::Muted());
    PrefsStore::SetCurrent(std::make_unique<FilePrefsStore>(file));
    Audio::LoadMuted();
    EXPECT_TRUE(Audio::Muted());
    Audio::SetMuted(false);
    PrefsStore::SetCurrent(std::make_unique<FilePrefsStore>(file));
    Audio::LoadMuted();
    EXPECT_FALSE(Audio::Muted());
    EXPECT_EQ(0, PrefsStore::Current().GetInt("SoundMuted", -1));
    std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, AStoredValueOtherThanZeroOrOneLeavesSoundOnAndIsKept) {
    PrefsStore& store = PrefsStore::Current();
    const std::vector<std::function<void()>> bad{
        [&] { store.SetInt("SoundMuted", 2); },
        [&] { store.SetInt("SoundMuted", -1); },
        [&] { store.SetFloat("SoundMuted", 1.0f); },
        [&] { store.SetString("SoundMuted", "1"); },
    };
    for (size_t k = 0; k < bad.size(); ++k) {
        SCOPED_TRACE(k);
        Audio::SetMuted(true);
        bad[k]();
        const PrefsStore::Value stored = store.Values().at("SoundMuted");
        LogCapture log;
        Audio::LoadMuted();
        EXPECT_FALSE(Audio::Muted());
        EXPECT_EQ((std::vector<LogEntry>{{LogSeverity::Warning, "Stored \"SoundMuted\" is not 0 or 1; sound stays on"}}),
                  log.Entries());
        EXPECT_EQ(stored, store.Values().at("SoundMuted")) << "the player's data is left alone";
    }
    store.DeleteKey("SoundMuted");
    Audio::SetMuted(true);
    store.DeleteKey("SoundMuted");
    Audio::LoadMuted();
    EXPECT_FALSE(Audio::Muted()) << "no setting means sound on";
}

}  // namespace

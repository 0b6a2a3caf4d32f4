// Sound in the engine: the mixer that sums clips for a device, and the Audio holder that passes
// requests by clip number to the frontend's backend unless muted.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_mixer.h"

using namespace Engine;

namespace {

// Clips of plain values, so sums are easy to read.
enum Clip : SoundClip { Quarter, Half, Dip, Long };
// A clip's number is its position in this list, so the list has to follow the order of the enum
// above.
AudioMixer::Clips TestClips() {
    return {{0.25f, 0.25f, 0.25f, 0.25f}, {0.5f, 0.5f}, {0.5f, -0.9f, -0.9f}, std::vector<float>(1000, 0.01f)};
}

std::vector<float> Mix(AudioMixer& mixer, size_t n) {
    // The buffer starts at 123, which none of the expected sums contain, so a sample that Mix
    // skips or adds to instead of overwriting shows up.
    std::vector<float> out(n, 123.0f);
    mixer.Mix(out);
    return out;
}

TEST(AudioMixerTest, SumsVoicesAcrossBuffersAndDropsThemAtTheirEnd) {
    AudioMixer mixer(TestClips());
    EXPECT_EQ(std::vector<float>(3, 0.0f), Mix(mixer, 3)) << "silence when idle";
    mixer.Start(Quarter);
    mixer.Start(Half);
    EXPECT_EQ(2u, mixer.ActiveVoices());
    // Half lasts two samples, so the sums are 0.25 + 0.5 twice and then Quarter alone. Quarter's
    // fourth sample falls into the next buffer, followed by silence.
    EXPECT_EQ((std::vector<float>{0.75f, 0.75f, 0.25f}), Mix(mixer, 3));
    EXPECT_EQ(1u, mixer.ActiveVoices());
    EXPECT_EQ((std::vector<float>{0.25f, 0, 0}), Mix(mixer, 3));
    EXPECT_EQ(0u, mixer.ActiveVoices());
}

TEST(AudioMixerTest, ClampsTheSumToFullScale) {
    AudioMixer mixer(TestClips());
    for (int i = 0; i < 3; ++i) mixer.Start(Half);
    mixer.Start(Dip);
    mixer.Start(Dip);
    // 1.5 + 1.0, then 1.5 - 1.8, then -1.8.
    const std::vector<float> out = Mix(mixer, 3);
    EXPECT_EQ(1, out[0]);
    // The middle sample shows that only the finished sum is clamped. Clamping after each voice
    // would stop at 1 after the three Halves and end at 1 - 0.9 - 0.9 = -0.8.
    EXPECT_NEAR(-0.3f, out[1], 1e-6f);
    EXPECT_EQ(-1, out[2]);
}

TEST(AudioMixerTest, AStartWithEveryVoiceBusyTakesTheOldestVoice) {
    AudioMixer mixer(TestClips());
    mixer.Start(Long);
    // Puts the first voice 500 samples ahead of the others, so it would also be the first to end.
    Mix(mixer, 500);
    for (size_t i = 1; i < AudioMixer::MaxVoices; ++i) mixer.Start(Long);
    Mix(mixer, 1);
    // By now the first voice has played 501 of its 1000 samples; 499 more would finish it and
    // lower the count. The voice that replaces it begins at 0.
    mixer.Start(Long);
    EXPECT_EQ(AudioMixer::MaxVoices, mixer.ActiveVoices());
    // Had the first voice kept playing, it would end within these samples.
    Mix(mixer, 499);
    EXPECT_EQ(AudioMixer::MaxVoices, mixer.ActiveVoices());
}

TEST(AudioMixerTest, MutedMixesNothingAndStopsWhatPlays) {
    AudioMixer mixer(TestClips());
    mixer.Start(Quarter);
    mixer.SetMuted(true);
    // A start while muted is dropped, not queued, so nothing sounds when the mute ends.
    mixer.Start(Half);
    EXPECT_EQ(0u, mixer.ActiveVoices());
    EXPECT_EQ(std::vector<float>(4, 0.0f), Mix(mixer, 4));
    mixer.SetMuted(false);
    mixer.Start(Half);
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0}), Mix(mixer, 3)) << "a voice from before the mute stays stopped";
}

TEST(AudioMixerTest, ANumberPastTheClipsStartsNothing) {
    AudioMixer mixer(TestClips());
    // The four clips are numbered 0 to 3, so 4 is the first number out of range.
    mixer.Start(4);
    EXPECT_EQ(0u, mixer.ActiveVoices());
}

// Records a play even while muted, so an empty list proves that Audio held the request back.
class RecordingBackend final : public AudioBackend {
public:
    void Play(SoundClip clip) override { played.push_back(clip); }
    void SetMuted(bool value) override { muted = value; }
    std::vector<SoundClip> played;
    bool muted = false;
};

class AudioTest : public ::testing::Test {
protected:
    RecordingBackend& Install() {
        auto backend = std::make_unique<RecordingBackend>();
        // The reference is taken before the move, which leaves the local pointer null. It is valid
        // until the backend is replaced.
        RecordingBackend& installed = *backend;
        Audio::SetBackend(std::move(backend));
        return installed;
    }
    // Backend and mute flag are static state that would otherwise carry over into the next test.
    void TearDown() override {
        Audio::SetBackend(nullptr);
        Audio::SetMuted(false);
    }
};

TEST_F(AudioTest, RequestsGoNowhereWithoutABackendAndReachOneByClipNumber) {
    ASSERT_EQ(nullptr, Audio::Backend());
    Audio::Play(1);
    RecordingBackend& backend = Install();
    Audio::Play(2);
    Audio::Play(0);
    EXPECT_EQ((std::vector<SoundClip>{2, 0}), backend.played);
}

TEST_F(AudioTest, MutedRequestsAreDroppedAndTheBackendIsTold) {
    RecordingBackend& backend = Install();
    Audio::SetMuted(true);
    EXPECT_TRUE(backend.muted);
    Audio::Play(1);
    EXPECT_TRUE(backend.played.empty());
    Audio::SetMuted(false);
    EXPECT_FALSE(backend.muted);
    Audio::Play(1);
    EXPECT_EQ(1u, backend.played.size());
}

TEST_F(AudioTest, ABackendInstalledLaterLearnsTheMuteFlag) {
    Audio::SetMuted(true);
    // The recorder's own flag starts as false, so true can only have come from the installation.
    EXPECT_TRUE(Install().muted);
}

}  // namespace

// The desktop's sound device: SDL's dummy driver stands in for a sound card; a driver that does
// not exist stands for a machine without one, where the game goes on silently after one line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <SDL.h>

#include "app/sound_synth.h"
#include "engine/audio.h"
#include "engine/log_capture.h"
#include "engine/prefs_store.h"
#include "frontends/desktop/sdl_audio.h"
#include "game/sound_effect.h"
#include "game/sound_setting.h"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_EVENTS));
        Engine::PrefsStore::SetCurrent(nullptr);
    }
    void TearDown() override {
        Engine::Audio::SetBackend(nullptr);
        Engine::Audio::SetMuted(false);
        Engine::PrefsStore::SetCurrent(nullptr);
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudioTest, PlaysThroughADeviceAndMutesWithTheStoredSetting) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::LogCapture log;
    std::unique_ptr<Desktop::SdlAudio> audio = Desktop::SdlAudio::Open(App::SoundSynth::Bank());
    ASSERT_NE(nullptr, audio);
    EXPECT_TRUE(log.Entries().empty());
    Engine::Audio::SetBackend(std::move(audio));
    for (const Game::SoundEffect effect : Game::AllSoundEffects) Game::PlaySound(effect);
    SDL_Delay(30);  // the audio thread mixes them meanwhile

    Game::SoundSetting::Toggle();
    EXPECT_TRUE(Engine::Audio::Muted());
    EXPECT_EQ(1, Engine::PrefsStore::Current().GetInt("SoundMuted"));
    Game::SoundSetting::Toggle();
    EXPECT_FALSE(Engine::Audio::Muted());
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameGoesOnSilentlyAfterOneInformationLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::LogCapture log;
    EXPECT_EQ(nullptr, Desktop::SdlAudio::Open(App::SoundSynth::Bank()));
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ(Engine::LogSeverity::Information, log.Entries()[0].severity);
    EXPECT_EQ(0u, log.Entries()[0].message.rfind("No sound: the audio device could not be opened (", 0))
        << log.Entries()[0].message;
    Game::PlaySound(Game::SoundEffect::Push);
}

TEST_F(SdlAudioTest, ProbingTheSoundLibraryPrintsNothingOfItsOwn) {
    // With no sound card the sound library prints its errors itself; with one it opens quietly.
    // Either way the player's terminal shows at most the game's own line.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    Engine::LogCapture log;
    testing::internal::CaptureStderr();
    std::unique_ptr<Desktop::SdlAudio> audio = Desktop::SdlAudio::Open(App::SoundSynth::Bank());
    audio.reset();
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_LE(log.Entries().size(), 1u);
}

}  // namespace

// The game's sound effects: their names, and playing one by value or by name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "game/sound_effect.h"
#include "tests/common/recording_audio.h"

using namespace Game;

namespace {

TEST(SoundEffectTest, NamesRoundTripAndUnknownNamesAreNothing) {
    for (const SoundEffect effect : AllSoundEffects) EXPECT_EQ(effect, FindSoundEffect(SoundEffectName(effect)));
    // Names match exactly: "Push" is a real effect, yet its lower-case form finds nothing.
    EXPECT_EQ(std::nullopt, FindSoundEffect("push"));
    EXPECT_EQ(std::nullopt, FindSoundEffect(""));
}

TEST(PlaySoundTest, EffectsReachTheBackendByValueAndByName) {
    Testing::RecordingAudio audio;
    // The capture opens before the first sound, so comparing the whole list below also shows that
    // the two known effects log nothing.
    Engine::LogCapture log;
    PlaySound(SoundEffect::SlideStart);
    PlaySound("LevelComplete");
    // An unknown name is dropped with a warning and never reaches the backend.
    PlaySound("Whistle");
    EXPECT_EQ((std::vector<std::string>{"SlideStart", "LevelComplete"}), audio.PlayedNames());
    EXPECT_EQ((std::vector<Engine::LogEntry>{{Engine::LogSeverity::Warning, "Unknown sound effect \"Whistle\""}}),
              log.Entries());
}

}  // namespace

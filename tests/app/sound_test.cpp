// The whole game's sounds: a level played to its end asks for each sound as it happens, and the
// completion's arpeggio once, before the next level starts; at par its three stars chime.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/common/game_test.h"
#include "tests/common/recording_audio.h"

namespace Testing {
namespace {

using ::testing::ElementsAre;

TEST_F(GameTest, ALevelPlayedToItsEndSoundsEachEventAndTheCompletionOnce) {
    RecordingAudio audio;
    Game::GameManager& manager = Start(WriteLevels({Layouts::PushRight, Layouts::PushDown}));
    Play("R");
    ASSERT_TRUE(RunUntil([&] { return manager.Level() && manager.Level()->IsCompleted(); }));
    // The first cell's push is asked for inside the start of the slide, in the same frame.
    EXPECT_THAT(audio.PlayedNames(), ElementsAre("Push", "SlideStart", "Push", "CubeFall", "LevelComplete"));
    ASSERT_TRUE(RunUntil([&] { return manager.LevelNumber() == 2; }));
    EXPECT_EQ(5u, audio.Played().size()) << "the sequence and the next level's start are silent";
}

TEST_F(GameTest, EachEarnedStarChimesAsItPopsIn) {
    RecordingAudio audio;
    Game::GameManager& manager = Start();  // the shipped level 1, par 1
    Play("R");
    ASSERT_TRUE(RunUntil([&] { return manager.LevelNumber() == 2; }));
    EXPECT_THAT(audio.PlayedNames(),
                ElementsAre("SlideStart", "Push", "CubeFall", "LevelComplete", "StarPop", "StarPop", "StarPop"));
}

}  // namespace
}  // namespace Testing

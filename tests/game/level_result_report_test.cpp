// The "level_result" events of the whole game: one per level finished or left, with the swipes
// of the line of play against par, and the hints, undos, restarts and seconds of that attempt;
// a replay says so, and the level left for it is reported as abandoned, as is the level being
// played when the game closes (once, however often the page says it closes).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/common/game_test.h"

namespace {

using Json = nlohmann::json;

class LevelResultReportTest : public Testing::GameTest {
protected:
    Game::PlayComforts& Comforts() const { return game->Comforts(); }
    const std::vector<Json>& Results() const { return analytics.DesignEvents(); }
    // Runs until the next level is being played.
    void NextLevel(int32_t level) {
        ASSERT_TRUE(RunUntil([&] { return Manager().IsPlaying() && Manager().LevelNumber() == level; }));
    }
    // The fields that do not depend on the frame rate.
    static Json Counted(Json result) {
        EXPECT_GT(result["seconds"].get<double>(), 0.0);
        result.erase("seconds");
        return result;
    }
};

TEST_F(LevelResultReportTest, AFinishedLevelAndOneLeftByClosingTheGameAreEachReportedOnce) {
    StartPlaying();
    Play("R");  // the shipped level 1 in its par
    NextLevel(2);
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(Counted(Results()[0]), Json::parse(R"({"event": "level_result", "level": 1, "result": "finished",
        "swipes": 1, "par": 1, "hints": 0, "undos": 0, "restarts": 0, "replay": false})"));
    EXPECT_LT(Results()[0]["seconds"].get<double>(), 5.0);

    Play("R");
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    ASSERT_TRUE(Comforts().Restart());
    Play("R");
    game->Closing();  // a web page closes: no teardown follows
    game->Closing();  // a page kept for the back button is put away once more
    game.reset();     // a game that ends with a teardown
    ASSERT_EQ(Results().size(), 2u) << "one report, however the game ends";
    const Json left = Results()[1];
    EXPECT_EQ(left["level"], 2);
    EXPECT_EQ(left["result"], "abandoned");
    EXPECT_EQ(left["restarts"], 1);
    EXPECT_EQ(left["swipes"], 1) << "the swipes since the restart";
}

TEST_F(LevelResultReportTest, UndosAndHintsCountForTheAttemptAndTheSwipesAreTheLineOfPlay) {
    StartPlaying();
    Play("R");
    NextLevel(2);
    Play("R");
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    ASSERT_TRUE(Comforts().Undo());
    ASSERT_TRUE(Comforts().AskHint());
    ASSERT_TRUE(RunUntil([this] { return Comforts().ShownHint().has_value(); }));
    Play("RD");
    NextLevel(3);
    ASSERT_EQ(Results().size(), 2u);
    const Json done = Results()[1];
    EXPECT_EQ(done["level"], 2);
    EXPECT_EQ(done["result"], "finished");
    EXPECT_EQ(done["swipes"], 2);
    EXPECT_EQ(done["undos"], 1);
    EXPECT_EQ(done["hints"], 1);
    EXPECT_EQ(done["restarts"], 0);
}

TEST_F(LevelResultReportTest, AReplayIsReportedAsOneAndTheLevelLeftForItAsAbandoned) {
    StartPlaying();
    Play("R");
    NextLevel(2);
    ASSERT_TRUE(game->MapFlow().Replay(1));
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[1]["level"], 2);
    EXPECT_EQ(Results()[1]["result"], "abandoned");
    EXPECT_EQ(Results()[1]["replay"], false);
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    Play("R");
    NextLevel(2);
    ASSERT_EQ(Results().size(), 3u);
    EXPECT_EQ(Results()[2]["level"], 1);
    EXPECT_EQ(Results()[2]["result"], "finished");
    EXPECT_EQ(Results()[2]["replay"], true);
}

}  // namespace

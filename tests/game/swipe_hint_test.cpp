// The first levels' swipe hint in the whole game, on the shipped levels: where its arrow points,
// when it shows and hides, and that it stops for good once level 3 is finished.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input.h"
#include "engine/transform.h"
#include "game/swipe_hint.h"
#include "rules/swipe.h"
#include "tests/common/game_test.h"
#include "ui/swipe_arrow.h"

namespace Testing {
namespace {

class SwipeHintTest : public GameTest {
protected:
    UI::SwipeArrow& Arrow() const { return *game->Hint().arrow; }

    // The first swipe of the level's shipped solution, as a direction in the world.
    static Engine::Vec3 FirstStepOfSolution(int level) {
        std::ifstream in(ShippedContent() / "solutions.json");
        const nlohmann::json solutions = nlohmann::json::parse(in);
        for (const nlohmann::json& entry : solutions["solutions"]) {
            if (entry["level"] != level) continue;
            const std::string swipes = entry["swipes"];
            const Engine::Int2 grid = Rules::GridDirection(*Rules::SwipeFromLetter(swipes.front()));
            return {static_cast<float>(grid.x), 0, static_cast<float>(-grid.y)};
        }
        ADD_FAILURE() << "no solution of level " << level;
        return {};
    }

    // The arrow starts at the block and glides away from it along the swipe.
    void ExpectPointsAlong(Engine::Vec3 direction) {
        ASSERT_TRUE(Arrow().Showing());
        EXPECT_EQ(Arrow().Direction(), direction);
        const Engine::Vec3 block = Manager().Level()->PlayerBlock().GetTransform().Position();
        const Engine::Vec3 from = Arrow().From();
        EXPECT_LT(glm::length(glm::vec2(from.x - block.x, from.z - block.z)), 0.6f) << "from the block";
        EXPECT_GT(glm::dot(from - block, direction), 0) << "on the side it moves to";
        for (int i = 0; i < 30; ++i) {
            Frame();
            const Engine::Vec3 offset = Arrow().arrowRenderer->GetTransform().Position() - from;
            EXPECT_GE(glm::dot(offset, direction), 0);
            EXPECT_NEAR(glm::length(offset - direction * glm::dot(offset, direction)), 0, 1e-4f) << "along it";
        }
        EXPECT_GT(Arrow().Alpha(), 0);
    }

    int Seconds(float s) const { return static_cast<int>(s * 60); }
};

TEST_F(SwipeHintTest, OnLevelOneItPointsAlongTheSolutionUntilTheFirstSwipe) {
    Start();
    Frames(5);
    ASSERT_EQ(Manager().LevelNumber(), 1);
    ExpectPointsAlong(FirstStepOfSolution(1));

    // Level 1 is one swipe long: the swipe hides the arrow and finishes the level.
    Play("R");
    EXPECT_FALSE(Arrow().Showing());
    EXPECT_EQ(Arrow().Alpha(), 0);
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    Frames(Seconds(5));
    EXPECT_FALSE(Arrow().Showing()) << "past level 1 it waits for the player to stall";
}

TEST_F(SwipeHintTest, OnLevelsTwoAndThreeItShowsAfterSixIdleSecondsAndAPressHidesIt) {
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, 2);
    Start();
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    Frames(Seconds(5.5f));
    EXPECT_FALSE(Arrow().Showing());
    Frames(Seconds(1));
    ExpectPointsAlong(FirstStepOfSolution(2));

    Engine::Scene::Current()->Pointer().SetPointer(true, {10, 10});
    Frame();
    EXPECT_FALSE(Arrow().Showing()) << "a press hides it";
    Engine::Scene::Current()->Pointer().SetPointer(false, {10, 10});
    Frames(Seconds(3));
    EXPECT_FALSE(Arrow().Showing()) << "and the wait starts again";
    Frames(Seconds(3.5f));
    EXPECT_TRUE(Arrow().Showing());
}

TEST_F(SwipeHintTest, OnceLevelThreeIsFinishedItNeverShowsAgain) {
    Start();
    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    Play("RD");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 3 && AtRest(); }));
    EXPECT_FALSE(game->Hint().Retired());
    Play("RD");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 4 && AtRest(); }));
    EXPECT_TRUE(game->Hint().Retired());
    EXPECT_EQ(StoreOnDisk()[Game::SwipeHint::RetiredKey], 1) << "kept at once";
    Frames(Seconds(7));
    EXPECT_FALSE(Arrow().Showing());

    // Back on level 1 in a later session: still quiet.
    game.reset();
    OpenStore();
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, 1);
    Start();
    Frames(Seconds(7));
    EXPECT_FALSE(Arrow().Showing());
}

}  // namespace
}  // namespace Testing

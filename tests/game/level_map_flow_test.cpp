// The level map in the whole game, through the real pointer path at a fixed frame delta: how it
// opens, what it lists, that it keeps the pointer from the board, how it scrolls by drag, flick
// and wheel on a phone's screen, and a replay that leaves the saved level and its order alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "game/best_results.h"
#include "game/level_map_flow.h"
#include "game/play_comforts.h"
#include "tests/common/game_test.h"
#include "ui/level_bar.h"
#include "ui/level_map.h"
#include "ui/settings_panel.h"
#include "ui/star_row.h"

namespace Testing {
namespace {

using ::testing::ElementsAre;

class LevelMapTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A phone in portrait, 390 x 844 points at three pixels a point.
        Engine::Screen::SetSize(1170, 2532);
        Engine::Screen::SetDpi(480);
        Engine::Screen::SetPixelsPerPoint(3);
    }
    UI::LevelMap& Map() const { return *game->MapFlow().levelMap; }
    Game::PlayComforts& Comforts() const { return game->Comforts(); }

    void StartPlaying(const fs::path& levels = {}) {
        Start(levels);
        ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
        Frames(60);  // the bar widens in
    }
    static Engine::Vec2 CentreOf(const Engine::Component& element) {
        return element.GetSceneObject().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    // A drag by `travel` pixels over `frames` frames, held still for `hold` frames, released.
    void Drag(Engine::Vec2 from, Engine::Vec2 travel, int frames, int hold = 0) {
        Engine::Scene::Current()->Pointer().SetPointer(true, from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Engine::Scene::Current()->Pointer().SetPointer(
                true, from + travel * (static_cast<float>(i) / static_cast<float>(frames)));
            Frame();
        }
        Frames(hold);
        Engine::Scene::Current()->Pointer().SetPointer(false, from + travel);
        Frame();
    }
    void TapBadge() { Tap(CentreOf(*game->Interface().levelBar->prevLevelImage)); }
};

TEST_F(LevelMapTest, TheBadgeOpensTheLevelsReachedWithTheirStarsAndTheBoardIgnoresThePointer) {
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, 4);
    Engine::PrefsStore::Current().SetInt("Best.1", 1);  // at par
    Engine::PrefsStore::Current().SetInt("Best.2", 5);  // par 2: over by three
    Engine::PrefsStore::Current().SetInt("Best.3", 2);
    Engine::PrefsStore::Current().SetInt("Stars.3", 2);  // at par, helped by a hint
    StartPlaying();
    TapBadge();
    ASSERT_TRUE(Map().IsOpen());

    // Levels 1 to the saved one, and the road ahead.
    EXPECT_EQ(Map().Count(), 4 + Map().road);
    EXPECT_EQ(Map().LevelsInView().first, 1);
    EXPECT_GE(Map().LevelsInView().second, 10);
    const int expectedStars[] = {3, 1, 2};
    for (int32_t level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const UI::LevelMapTile* tile = Map().TileOf(level);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->number->GetText(), std::to_string(level));
        EXPECT_EQ(tile->ring->GetSceneObject().ActiveSelf(), level == 4) << "the level being played is ringed";
        int gold = 0;
        int shown = 0;
        for (const auto& star : tile->stars) {
            if (!star->GetSceneObject().ActiveSelf()) continue;
            ++shown;
            if (star->GetSprite() == UI::StarRow::FilledStar()) ++gold;
        }
        EXPECT_EQ(shown, level <= 3 ? 3 : 0) << "stars under the finished levels only";
        if (level <= 3) {
            EXPECT_EQ(gold, expectedStars[level - 1]);
        }
    }
    // Finished levels in colour, the levels ahead faint.
    EXPECT_EQ(Map().TileOf(1)->disc->Color(), Map().finishedColor);
    EXPECT_EQ(Map().TileOf(5)->disc->Color(), Map().lockedColor);
    Tap(CentreOf(*Map().TileOf(5)->disc));
    EXPECT_TRUE(Map().IsOpen()) << "a level ahead does not open";
    EXPECT_FALSE(Manager().Replaying());
    EXPECT_FALSE(Comforts().CanUndo() || Comforts().CanRestart() || Comforts().CanAskHint());

    // A swipe over the map moves nothing on the board.
    const Engine::Int2 before = Manager().Level()->PlayerBlock().PositionOnGrid();
    Drag(CentreOf(Map()), {0, -600}, 6);
    Frames(30);
    EXPECT_EQ(Manager().Level()->PlayerBlock().PositionOnGrid(), before);

    // The level being played closes the map, and the board takes swipes again.
    Tap(CentreOf(*Map().TileOf(4)->disc));
    EXPECT_FALSE(Map().IsOpen());
    Play("DRU");  // level 4's solution
    EXPECT_TRUE(RunUntil([this] { return Manager().Level()->IsCompleted(); }));

    // The settings panel's row opens it too.
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 5 && AtRest(); }));
    game->Comforts().OpenSettings();
    Tap(CentreOf(*Comforts().settingsPanel->levelMapButton));
    EXPECT_FALSE(Comforts().SettingsOpen());
    EXPECT_TRUE(Map().IsOpen());
}

TEST_F(LevelMapTest, APhoneShowsTwentyLevelsAndMoreAndTheGridScrollsByDragFlickAndWheel) {
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, 200);
    StartPlaying();
    ASSERT_TRUE(game->MapFlow().Open());
    Frame();
    // The level being played stands in view when the map opens.
    const auto [first, last] = Map().LevelsInView();
    EXPECT_GE(last - first + 1, 20);
    EXPECT_TRUE(first <= 200 && 200 <= last) << first << " to " << last;

    // Up to the top by the wheel, eased over a few frames, and never past the first row.
    Engine::Scene::Current()->Pointer().AddWheel(-100000);
    Frame();
    const float eased = Map().Scroll();
    EXPECT_GT(eased, 0) << "not at once";
    Frames(60);
    EXPECT_EQ(Map().Scroll(), 0);
    EXPECT_EQ(Map().LevelsInView().first, 1);

    // A drag follows the finger, less the few pixels it takes to tell a drag from a tap; held
    // still before the release it stays where it was let go.
    const float scale = 1170.0f / 1080;
    Drag(CentreOf(Map()), {0, 300}, 30, 10);
    EXPECT_NEAR(Map().Scroll(), 300 / scale, 40);
    const float afterDrag = Map().Scroll();
    Frames(60);
    EXPECT_NEAR(Map().Scroll(), afterDrag, 1);

    Drag(CentreOf(Map()), {0, 400}, 3);
    const float released = Map().Scroll();
    Frames(120);
    const float rested = Map().Scroll();
    EXPECT_GT(rested, released + 200) << "the flick glides on";
    Frame();
    EXPECT_EQ(Map().Scroll(), rested) << "and comes to rest";

    Engine::Scene::Current()->Pointer().AddWheel(1e7f);
    Frames(120);
    EXPECT_EQ(Map().Scroll(), Map().MaxScroll()) << "never past the last row";
    EXPECT_EQ(Map().LevelsInView().second, 200 + Map().road) << "the road ahead ends the map";
}

TEST_F(LevelMapTest, TheHighestSavedLevelOpensAtOnceWithItInView) {
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, 2147483647);
    StartPlaying();
    ASSERT_TRUE(game->MapFlow().Open());
    Frame();
    EXPECT_EQ(Map().LevelsInView().second, 2147483647);
    ASSERT_NE(Map().TileOf(2147483647), nullptr);
    EXPECT_EQ(Map().TileOf(2147483647)->number->GetText(), "2147483647");
}

TEST_F(LevelMapTest, AReplayOfAFinishedLevelEndsBackAtTheSavedLevelWhichItNeverMoves) {
    StartPlaying(WriteLevels({Layouts::PushRight, Layouts::PushDown, Layouts::ShortPushRight}));
    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    Frames(60);
    TapBadge();
    ASSERT_TRUE(Map().IsOpen());
    EXPECT_FALSE(game->MapFlow().LevelOf(2).replayable) << "the level being played is no replay";

    Tap(CentreOf(*Map().TileOf(1)->disc));
    EXPECT_FALSE(Map().IsOpen());
    ASSERT_TRUE(Manager().Replaying());
    EXPECT_EQ(Manager().LevelNumber(), 1);
    EXPECT_EQ(Game::GameManager::CurrentLevel(), 2);
    EXPECT_EQ(game->Interface().levelBar->prevLevelText->GetText(), "1");

    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().Level()->IsCompleted(); }));
    EXPECT_EQ(Game::GameManager::CurrentLevel(), 2) << "a replay moves the saved level on not at all";
    EXPECT_EQ(StoreOnDisk()[Game::GameManager::CurrentLevelKey], 2);
    ASSERT_TRUE(RunUntil([this] { return !Manager().Replaying() && AtRest(); }));
    EXPECT_EQ(Manager().LevelNumber(), 2);
    EXPECT_EQ(Manager().Layout(), &Manager().gameSettingsAggregator->LevelsSettings()->LevelSettings()[1]);

    // The order of play goes on as before: level 2, then level 3.
    Play("D");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 3 && AtRest(); }));
    EXPECT_EQ(Manager().Layout(), &Manager().gameSettingsAggregator->LevelsSettings()->LevelSettings()[2]);
    EXPECT_THAT(analytics.Events(), ElementsAre("start_level level=1", "complete_level level=1", "start_level level=2",
                                                "replay_level level=1", "start_level level=2", "complete_level level=2",
                                                "start_level level=3"));
}

}  // namespace
}  // namespace Testing

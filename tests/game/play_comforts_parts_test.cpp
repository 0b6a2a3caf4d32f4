// The parts the player's comforts stand on: the run's positions in the rules model, the level built
// at a position of its run, the dead-end search, stars, best results and the stored settings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/prefs_store.h"
#include "game/best_results.h"
#include "game/comfort_settings.h"
#include "game/dead_end_check.h"
#include "game/level_score.h"
#include "game/move_history.h"
#include "tests/common/level_picture.h"
#include "tests/game/level_test.h"

namespace Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Engine::Int2;
using Rules::Swipe;

// The store the game reads, fresh for each test of this file.
class FreshStore {
public:
    // Replaces the process-wide store, so a FreshStore must be constructed before the first read
    // or write a test makes through BestResults or ComfortSettings.
    FreshStore() { Engine::PrefsStore::SetCurrent(std::make_unique<Engine::MemoryPrefsStore>()); }
    ~FreshStore() { Engine::PrefsStore::SetCurrent(nullptr); }
    Engine::PrefsStore& Store() const { return Engine::PrefsStore::Current(); }
};

TEST(MoveHistoryTest, RecordsOnlySwipesThatMoveSomethingAndUndoesThemInTurn) {
    Game::MoveHistory history(LevelPicture({"P.c.", "....", "..c."}), true);
    EXPECT_EQ(history.Current().player, Int2(0, 0));
    EXPECT_FALSE(history.Record(Swipe::Up)) << "the block is at the top edge already";
    EXPECT_FALSE(history.CanUndo());

    // Right slides the block from (0, 0) to (3, 0) and pushes the cube at (2, 0) off the edge.
    // Down then takes it to (3, 2), past the other cube, so one cube is left at (2, 2).
    ASSERT_TRUE(history.Record(Swipe::Right));
    ASSERT_TRUE(history.Record(Swipe::Down));
    EXPECT_EQ(history.SwipeCount(), 2);
    EXPECT_EQ(history.Current().player, Int2(3, 2));
    EXPECT_THAT(history.Current().cubes, ElementsAre(Int2(2, 2)));

    history.Undo();
    EXPECT_EQ(history.Current().player, Int2(3, 0));
    // After one undo the current position is the one Right led to, so the position before the last
    // swipe is the start, with both cubes.
    ASSERT_TRUE(history.PositionBeforeLast().has_value());
    EXPECT_THAT(history.PositionBeforeLast()->cubes, ElementsAre(Int2(2, 0), Int2(2, 2))) << "the fallen cube is back";
    // Two swipes were recorded and this makes three undos in all: the surplus one must leave the
    // count at 0 and the block on its start cell.
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.SwipeCount(), 0);
    EXPECT_EQ(history.Current().player, Int2(0, 0));
}

// Grid y grows down the board, so a negative y is Up. The length does not matter, as (0, 3) is
// still Down, but a zero or diagonal offset belongs to no swipe.
TEST(MoveHistoryTest, TheSwipeOfAMoveIsTheDirectionOfItsFirstStep) {
    const std::vector<std::pair<Int2, std::optional<Swipe>>> cases = {
        {{0, -1}, Swipe::Up},    {{0, 3}, Swipe::Down},         {{-2, 0}, Swipe::Left},
        {{1, 0}, Swipe::Right},  {{0, 0}, std::nullopt},        {{1, 1}, std::nullopt},
    };
    for (const auto& [delta, swipe] : cases) {
        EXPECT_EQ(Game::MoveHistory::SwipeAlong(delta), swipe) << delta.x << ", " << delta.y;
    }
}

TEST(DeadEndCheckTest, TellsAPositionThatCanNoLongerBeCompleted) {
    // DR clears it; after L the block can only reach the top two rows' ends, never the cube.
    const Settings::Levels::LevelSetting layout = LevelPicture({
        "....",
        ".P..",
        " .c ",
    });
    // Down takes the block to (1, 2), and Right then pushes the cube from (2, 2) into the hole at
    // (3, 2), so the start can be completed.
    const Game::MoveHistory start(layout, true);
    const Rules::Board& board = start.Board();
    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, start.Current()));
    // Recording on a copy leaves the start history at its own position. The board reference points
    // into that history, which has to outlive every check below.
    Game::MoveHistory afterLeft = start;
    ASSERT_TRUE(afterLeft.Record(Swipe::Left));
    // From (0, 1) the block can reach (0, 0), (3, 0) and (3, 1) and nothing else: the holes at (0,
    // 2) and (3, 2) keep it out of the cube's row.
    EXPECT_TRUE(Game::DeadEndCheck::CannotBeCompleted(board, afterLeft.Current()));

    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, {{1, 1}, {}})) << "a cleared board is done, not stuck";
    // The block is placed on the hole at (0, 2). The answer is false here too, so false does not
    // promise that a position can be completed.
    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, {{0, 2}, {{2, 2}}})) << "not a position the game shows";
    // The same position gave true without the third argument, which bounds the search. A search
    // that hits its bound must answer false, or a playable level could be reported as stuck.
    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, afterLeft.Current(), 2))
        << "a search cut short decides nothing";
}

TEST(LevelScoreTest, StarsForSwipesAgainstPar) {
    struct Case {
        int32_t swipes, par, stars;
    };
    // Par or better earns three stars, one or two swipes over earns two, and anything beyond that
    // one: against par 5 the steps fall at 5, 7 and 8. The largest int32_t checks that the
    // comparison does not overflow.
    const std::vector<Case> cases = {
        {5, 5, 3}, {4, 5, 3}, {6, 5, 2}, {7, 5, 2}, {8, 5, 1}, {40, 5, 1}, {1, 1, 3}, {3, 1, 2}, {4, 1, 1},
        {2147483647, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::LevelScore::StarsFor(c.swipes, c.par), c.stars) << c.swipes << " against par " << c.par;
    }
    EXPECT_EQ((Game::LevelScore{7, std::nullopt}.Stars()), std::nullopt) << "no par, no stars";
    EXPECT_EQ((Game::LevelScore{7, 6}.Stars()), 2);
}

TEST(BestResultsTest, KeepsTheFewestSwipesPerLevelAndSurvivesABadValue) {
    FreshStore fresh;
    EXPECT_EQ(Game::BestResults::Best(3), std::nullopt);
    EXPECT_TRUE(Game::BestResults::Record(3, 9));
    EXPECT_FALSE(Game::BestResults::Record(3, 9)) << "a tie is no new best";
    EXPECT_FALSE(Game::BestResults::Record(3, 12));
    EXPECT_TRUE(Game::BestResults::Record(3, 7));
    EXPECT_EQ(fresh.Store().GetInt("Best.3"), 7);
    EXPECT_EQ(Game::BestResults::Best(4), std::nullopt) << "levels are apart";
    // Values are written straight into the store under the key of the level, bypassing Record, to
    // cover forms that Record itself does not produce here.
    fresh.Store().SetFloat("Best.7", 4.0f);
    fresh.Store().SetString("Best.8", "5");
    EXPECT_EQ(Game::BestResults::Best(7), 4) << "a whole number in any form";
    EXPECT_EQ(Game::BestResults::Best(8), 5);

    // Neither value is a usable result: one is not a number and the other is zero swipes. Both
    // must read as no best.
    fresh.Store().SetString("Best.5", "seven");
    fresh.Store().SetInt("Best.6", 0);
    // Capturing starts after the earlier reads, so the two warnings counted are one for each bad
    // value, and the first entry belongs to level 5, which is read first.
    Engine::LogCapture log;
    EXPECT_EQ(Game::BestResults::Best(5), std::nullopt);
    EXPECT_EQ(Game::BestResults::Best(6), std::nullopt);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2u);
    EXPECT_THAT(log.Entries().front().message, HasSubstr("\"Best.5\""));
    EXPECT_TRUE(Game::BestResults::Record(5, 11)) << "a sound result replaces a bad one";
    EXPECT_EQ(Game::BestResults::Best(5), 11);

    // A key outside the best results, there to show that DeleteAll does not clear the whole store.
    fresh.Store().SetInt("CurrentLevel", 4);
    Game::BestResults::DeleteAll();
    EXPECT_EQ(Game::BestResults::Best(3), std::nullopt);
    EXPECT_EQ(Game::BestResults::Best(5), std::nullopt);
    EXPECT_TRUE(fresh.Store().HasKey("CurrentLevel")) << "only best results go";
}

TEST(ComfortSettingsTest, FlagsHaveDefaultsAndABadValueReadsAsTheDefault) {
    FreshStore fresh;
    EXPECT_FALSE(Game::ComfortSettings::ReducedMotion());
    EXPECT_TRUE(Game::ComfortSettings::VibrationOn());
    Game::ComfortSettings::SetReducedMotion(true);
    Game::ComfortSettings::SetVibrationOn(false);
    EXPECT_EQ(fresh.Store().GetInt("ReducedMotion"), 1);
    EXPECT_EQ(fresh.Store().GetInt("Vibration"), 0);
    EXPECT_TRUE(Game::ComfortSettings::ReducedMotion());
    EXPECT_FALSE(Game::ComfortSettings::VibrationOn());

    // The flags were just set to the opposite of their defaults, so these reads show that a bad
    // value falls back to the default and not to the last good setting.
    fresh.Store().SetInt("ReducedMotion", 7);
    fresh.Store().SetString("Vibration", "yes");
    Engine::LogCapture log;
    EXPECT_FALSE(Game::ComfortSettings::ReducedMotion());
    EXPECT_TRUE(Game::ComfortSettings::VibrationOn());
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2u);
}

class LevelAtPositionTest : public LevelTest {
protected:
    // Returns the result without storing it, so a test can inspect a refusal. A test that goes on
    // to play must move the level into the fixture, since Swipe, PlayerCell and TearDown work on
    // that member. initialCubes is the cube count of the whole run and may exceed the cubes in the
    // position.
    Game::LevelController::BuildResult BuildAt(const std::vector<std::string>& picture, const Rules::Position& position,
                                               int32_t initialCubes) {
        aggregator = settings.Aggregator();
        return Game::LevelController::CreateAt(aggregator, LevelPicture(picture), position, initialCubes, assets, *input,
                                               *cameraController);
    }
};

TEST_F(LevelAtPositionTest, StandsThePiecesWhereThePositionSaysAndCountsAgainstTheRunsCubes) {
    // This is the position after a swipe Right from the picture's start: one of the run's two
    // cubes has already fallen, which makes completion (2 - 1) / 2 = 0.5.
    Game::LevelController::BuildResult built = BuildAt({"P.c.", "....", "..c."}, {{3, 0}, {{2, 2}}}, 2);
    ASSERT_TRUE(built) << built.error;
    level = std::move(built.level);
    EXPECT_EQ(PlayerCell(), Int2(3, 0));
    EXPECT_THAT(CubeCells(), ElementsAre(Int2(2, 2)));
    EXPECT_EQ(level->InitialCubesCount(), 2);
    EXPECT_EQ(level->CurrentCubesCount(), 1);
    EXPECT_EQ(level->Completion(), 0.5f);
    EXPECT_EQ(level->Position(), (Rules::Position{{3, 0}, {{2, 2}}}));

    std::vector<float> completions;
    int completed = 0;
    level->CompletionUpdated().Subscribe([&](float c) { completions.push_back(c); });
    level->LevelCompleted().Subscribe([&] { ++completed; });
    // Down moves the block to (3, 2) without touching the cube, so no update is sent. Left then
    // pushes the cube from (2, 2) off the left edge, giving the single update to 1 and the
    // completion.
    Swipe(Down);
    Swipe(Left);
    EXPECT_THAT(completions, ElementsAre(1.0f));
    EXPECT_EQ(completed, 1);
}

TEST_F(LevelAtPositionTest, RefusesAPositionThatDoesNotFitTheLayout) {
    const std::vector<std::string> picture = {"P.c.", ".. .", "..c."};
    struct Case {
        Rules::Position position;
        const char* reason;
    };
    // In turn: the block on the hole at (2, 1), a cube one column past the four-wide board, and a
    // cube on the block's own cell.
    const std::vector<Case> cases = {
        {{{2, 1}, {{2, 0}}}, "the position puts a piece on (2, 1), which is not floor"},
        {{{0, 0}, {{4, 0}}}, "the position puts a piece on (4, 0), which is not floor"},
        {{{0, 0}, {{0, 0}}}, "the position puts two pieces on (0, 0)"},
    };
    for (const Case& c : cases) {
        const Game::LevelController::BuildResult built = BuildAt(picture, c.position, 2);
        EXPECT_FALSE(built);
        EXPECT_EQ(built.error, std::string("Level cannot be built: ") + c.reason);
    }
    // The check can be made without building a level, and an empty result means the position fits.
    // Here a cube stands on its start cell (2, 0), while the start cells (0, 0) and (2, 2) are
    // left empty.
    EXPECT_EQ(Game::LevelController::CheckPosition(LevelPicture(picture), {{1, 1}, {{2, 0}, {0, 2}}}), std::nullopt)
        << "the layout's own start cells are plain floor at any other position";
}

}  // namespace
}  // namespace Testing

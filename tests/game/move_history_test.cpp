// The positions of a level run in the rules model, and how far back undo can go.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "game/move_history.h"
#include "rules/rules.h"
#include "tests/common/level_picture.h"

namespace Testing {
namespace {

using Engine::Int2;
using Rules::Swipe;
using ::testing::ElementsAre;

TEST(MoveHistoryTest, RecordsOnlySwipesThatMoveSomethingAndUndoesThemInTurn) {
    Game::MoveHistory history(LevelPicture({"P.c.", "....", "..c."}), true);
    EXPECT_EQ(history.Current().player, Int2(0, 0));
    EXPECT_FALSE(history.Record(Swipe::Up)) << "the block is at the top edge already";
    EXPECT_FALSE(history.CanUndo());

    ASSERT_TRUE(history.Record(Swipe::Right));
    ASSERT_TRUE(history.Record(Swipe::Down));
    EXPECT_EQ(history.SwipeCount(), 2);
    EXPECT_EQ(history.Current().player, Int2(3, 2));
    EXPECT_THAT(history.Current().cubes, ElementsAre(Int2(2, 2)));

    history.Undo();
    EXPECT_EQ(history.Current().player, Int2(3, 0));
    ASSERT_TRUE(history.PositionBeforeLast().has_value());
    EXPECT_THAT(history.PositionBeforeLast()->cubes, ElementsAre(Int2(2, 0), Int2(2, 2))) << "the fallen cube is back";
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.SwipeCount(), 0);
    EXPECT_EQ(history.Current().player, Int2(0, 0));
}

TEST(MoveHistoryTest, KeepsTheLastPositionsForUndoButCountsEverySwipe) {
    // The block runs back and forth and the cube is out of its reach: a run that never ends.
    Game::MoveHistory history(LevelPicture({"P. c", "    "}), true);
    const int32_t extra = 5;
    const auto swipes = static_cast<int32_t>(Game::MoveHistory::UndoDepth) + extra;
    for (int32_t k = 0; k < swipes; ++k) ASSERT_TRUE(history.Record(k % 2 == 0 ? Swipe::Right : Swipe::Left));
    EXPECT_EQ(history.SwipeCount(), swipes);

    for (size_t k = 0; k < Game::MoveHistory::UndoDepth; ++k) history.Undo();
    EXPECT_FALSE(history.CanUndo()) << "the oldest positions were let go";
    EXPECT_EQ(history.SwipeCount(), extra) << "the swipes that can no longer be undone still count";
    EXPECT_EQ(history.Current().player, Int2(1, 0)) << "where the block stood after the first five swipes";
}

// Swipes and undos at random, far past the undo depth, against a plain list of positions: the
// ring of kept positions must give back exactly what was kept, in order, after every wrap.
TEST(MoveHistoryTest, UndoGivesBackWhatAPlainListWouldThroughEveryWrapOfTheRing) {
    Game::MoveHistory history(LevelPicture({"P....", ".c.c.", ".....", "..c..", "....."}), true);
    std::deque<Rules::Position> model;
    Rules::Position current = history.Current();
    std::mt19937 random(7);
    for (int step = 0; step < 5000; ++step) {
        if (random() % 4 == 0) {
            history.Undo();
            if (!model.empty()) {
                current = model.back();
                model.pop_back();
            }
        } else {
            const auto swipe = static_cast<Swipe>(random() % 4);
            Rules::SwipeResult result = Rules::ApplySwipe(history.Board(), current, swipe);
            ASSERT_EQ(history.Record(swipe), result.steps > 0) << "step " << step;
            if (result.steps > 0) {
                model.push_back(current);
                if (model.size() > Game::MoveHistory::UndoDepth) model.pop_front();
                current = std::move(result.state);
            }
        }
        ASSERT_EQ(history.Current(), current) << "step " << step;
        ASSERT_EQ(history.CanUndo(), !model.empty()) << "step " << step;
    }
    while (!model.empty()) {
        ASSERT_EQ(history.PositionBeforeLast(), model.back());
        history.Undo();
        model.pop_back();
    }
    EXPECT_FALSE(history.CanUndo());
}

}  // namespace
}  // namespace Testing

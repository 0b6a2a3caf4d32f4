/*
 * Checks the search that tells whether a position can still be completed, on one small board: from
 * the start, after a losing swipe, and on positions given by hand. Only a proven dead end answers
 * true.
 */
#include <gtest/gtest.h>

#include "game/dead_end_check.h"
#include "game/move_history.h"
#include "tests/common/level_picture.h"

namespace Testing {
namespace {

using Rules::Swipe;

TEST(DeadEndCheckTest, TellsAPositionThatCanNoLongerBeCompleted) {
    // DR clears it; after L the block can only reach the top two rows' ends, never the cube.
    const Settings::Levels::LevelSetting layout = LevelPicture({
        "....",
        ".P..",
        " .c ",
    });
    const Game::MoveHistory start(layout, true);
    const Rules::Board& board = start.Board();
    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, start.Current()));
    // The swipe is recorded on a copy, so start keeps the opening position.
    Game::MoveHistory afterLeft = start;
    ASSERT_TRUE(afterLeft.Record(Swipe::Left));
    EXPECT_TRUE(Game::DeadEndCheck::CannotBeCompleted(board, afterLeft.Current()));

    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, {{1, 1}, {}})) << "a cleared board is done, not stuck";
    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, {{0, 2}, {{2, 2}}})) << "not a position the game shows";
    // The same position was a dead end above; with a limit of 2 the answer turns to false, which
    // therefore does not promise a solution.
    EXPECT_FALSE(Game::DeadEndCheck::CannotBeCompleted(board, afterLeft.Current(), 2))
        << "a search cut short decides nothing";
}

}  // namespace
}  // namespace Testing

// A finished board's cells draw in to the handover share and its block shrinks away; the next
// board's cells grow from that share into place; a restart or undo shows the board at once, and
// so does reduced motion.

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "game/field_part.h"
#include "tests/common/game_test.h"

namespace Testing {
namespace {

class BoardTransitionTest : public GameTest {
protected:
    // The smallest and largest scale of the board's tiles, along x.
    std::pair<float, float> TileScales() const {
        float low = 1e9f, high = -1e9f;
        for (const Game::FieldPart* tile : Manager().Level()->Field().FieldParts()) {
            const float s = tile->GetTransform().LocalScale().x;
            low = std::min(low, s);
            high = std::max(high, s);
        }
        return {low, high};
    }
};

TEST_F(BoardTransitionTest, ANewBoardsTilesGrowInOneDiagonalAfterTheOther) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() != nullptr; }));
    const float cell = Manager().Level()->Field().FieldPartSize();
    const float handover = game->Content().scene.boardHandoverScale;
    const auto first = TileScales();
    EXPECT_FLOAT_EQ(first.first, handover * cell) << "the far corner's diagonal has not started";
    Frames(8);
    const auto growing = TileScales();
    EXPECT_LT(growing.first, growing.second) << "the diagonals grow one after the other";
    EXPECT_LE(growing.second, cell) << "never past its size, where it would overlap its neighbours";
    Frames(60);
    EXPECT_EQ(TileScales(), std::make_pair(cell, cell)) << "every tile ends at its size";

    ASSERT_TRUE(Manager().RestartLevel());
    Frame();
    EXPECT_EQ(TileScales(), std::make_pair(cell, cell)) << "a restart shows the same board at once";

    game->Interface().SetReducedMotion(true);
    Play("R");  // level 1's solution
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Manager().IsPlaying(); }));
    EXPECT_EQ(TileScales(), std::make_pair(cell, cell)) << "reduced motion shows the next board at once";
}

TEST_F(BoardTransitionTest, AFinishedBoardLeavesAfterTheTextsHoldAndStandsAtTheHandoverWhenTheNextIsBuilt) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return Manager().IsPlaying(); }));
    Frames(60);  // level 1's tiles have arrived
    const float cell = Manager().Level()->Field().FieldPartSize();
    const Game::LevelController* level = Manager().Level();
    const float blockSize = level->PlayerBlock().GetTransform().LocalScale().x;
    Play("R");  // level 1's solution
    ASSERT_TRUE(RunUntil([level] { return level->IsCompleted(); }));
    // Through the text's hold the board stands as it was.
    Frames(20);
    EXPECT_EQ(TileScales(), std::make_pair(cell, cell));
    // Then it draws in, the block with it, and the next level is built when every cell stands at
    // the handover share.
    float smallestTile = cell;
    float smallestBlock = blockSize;
    while (Manager().LevelNumber() == 1 && game->Scene().FrameCount() < 1000) {
        smallestTile = std::min(smallestTile, TileScales().first);
        smallestBlock = std::min(smallestBlock, level->PlayerBlock().GetTransform().LocalScale().x);
        Frame();
    }
    EXPECT_EQ(Manager().LevelNumber(), 2);
    const float handover = game->Content().scene.boardHandoverScale;
    EXPECT_NEAR(smallestTile, handover * cell, 0.01f * cell) << "the tiles stop at the handover share";
    EXPECT_LT(smallestBlock, 0.5f * blockSize);
    ASSERT_TRUE(RunUntil([this] { return Manager().IsPlaying(); }));
    Frames(60);
    EXPECT_EQ(TileScales(), std::make_pair(cell, cell)) << "the next board's tiles end at their size";
    EXPECT_EQ(Manager().Level()->PlayerBlock().GetTransform().LocalScale().x, blockSize) << "and so does its block";
}

}  // namespace
}  // namespace Testing

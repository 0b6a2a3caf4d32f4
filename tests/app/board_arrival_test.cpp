// A new board's tiles grow into place; a restart or undo shows the board at once, and so does
// reduced motion.

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "game/field_part.h"
#include "tests/app/game_test.h"

namespace Testing {
namespace {

class BoardArrivalTest : public GameTest {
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

TEST_F(BoardArrivalTest, ANewBoardsTilesGrowInOneDiagonalAfterTheOther) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return Manager().Level() != nullptr; }));
    const float cell = Manager().Level()->Field().FieldPartSize();
    const auto first = TileScales();
    EXPECT_EQ(first.first, 0) << "the far corner's diagonal has not started";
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

}  // namespace
}  // namespace Testing

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/level_score.h"

namespace Testing {
namespace {

TEST(LevelScoreTest, StarsForSwipesAgainstPar) {
    struct Case {
        int32_t swipes, par, stars;
    };
    const std::vector<Case> cases = {
        {5, 5, 3},  {4, 5, 3}, {6, 5, 2}, {7, 5, 2}, {8, 5, 1},
        {40, 5, 1}, {1, 1, 3}, {3, 1, 2}, {4, 1, 1}, {2147483647, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::LevelScore::StarsFor(c.swipes, c.par), c.stars) << c.swipes << " against par " << c.par;
    }
    EXPECT_EQ((Game::LevelScore{7, std::nullopt}.Stars()), std::nullopt) << "no par, no stars";
    EXPECT_EQ((Game::LevelScore{7, 6}.Stars()), 2);
}

}  // namespace
}  // namespace Testing

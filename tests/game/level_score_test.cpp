#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/level_score.h"

namespace Testing {
namespace {

TEST(LevelScoreTest, StarsForSwipesAgainstPar) {
    struct Case {
        int32_t swipes, par, hints, stars;
    };
    const std::vector<Case> cases = {
        {5, 5, 0, 3},
        {4, 5, 0, 3},
        {6, 5, 0, 2},
        {7, 5, 0, 2},
        {8, 5, 0, 1},
        {40, 5, 0, 1},
        {1, 1, 0, 3},
        {3, 1, 0, 2},
        {4, 1, 0, 1},
        {2147483647, 1, 0, 1},
        // A hint caps a finish at par at two stars and takes nothing more from a slower one.
        {5, 5, 1, 2},
        {4, 5, 9, 2},
        {6, 5, 1, 2},
        {8, 5, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::LevelScore::StarsFor(c.swipes, c.par, c.hints), c.stars)
            << c.swipes << " against par " << c.par << " with " << c.hints << " hints";
    }
    EXPECT_EQ((Game::LevelScore{7, std::nullopt}.Stars()), std::nullopt) << "no par, no stars";
    EXPECT_EQ((Game::LevelScore{7, 6}.Stars()), 2);
}

}  // namespace
}  // namespace Testing

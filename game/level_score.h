#pragma once
// How well a level was solved: the swipes the player's solution used against the level's par,
// the fewest swipes that clear it. Three stars at par (or below it), two within two swipes over
// par, one otherwise; a level without a par gets no stars. A level finished with the help of a
// hint earns two stars at most.

#include <cstdint>
#include <optional>

namespace Game {

struct LevelScore {
    static constexpr int32_t MaxStars = 3;
    // Swipes over par that still earn two stars.
    static constexpr int32_t TwoStarMargin = 2;
    static constexpr int32_t MaxStarsWithHints = 2;

    int32_t swipes = 0;
    std::optional<int32_t> par;
    int32_t hints = 0;

    // 1 to 3, or nothing without a par.
    std::optional<int32_t> Stars() const;
    static int32_t StarsFor(int32_t swipes, int32_t par, int32_t hints = 0);
};

}  // namespace Game

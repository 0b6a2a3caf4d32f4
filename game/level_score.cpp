#include "game/level_score.h"

namespace Game {

std::optional<int32_t> LevelScore::Stars() const {
    if (!par) return std::nullopt;
    return StarsFor(swipes, *par, hints);
}

int32_t LevelScore::StarsFor(int32_t swipes, int32_t par, int32_t hints) {
    if (swipes <= par) return hints > 0 ? MaxStarsWithHints : MaxStars;
    // Compared as a difference, so a huge count cannot overflow par + margin.
    if (swipes - par <= TwoStarMargin) return 2;
    return 1;
}

}  // namespace Game

#pragma once
// The next swipe of a shortest way to complete a level from where it stands, for hints. The
// search is bounded; past the bound, or when the level can no longer be completed, there is no
// hint rather than a wrong one.

#include <cstddef>
#include <optional>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/swipe.h"

namespace Game {

// Positions the search may store: a few milliseconds on the largest shipped boards.
inline constexpr size_t kNextSwipeStateLimit = 20000;

std::optional<Rules::Swipe> NextSwipe(const Rules::Board& board, const Rules::Position& position,
                                      size_t stateLimit = kNextSwipeStateLimit);

}  // namespace Game

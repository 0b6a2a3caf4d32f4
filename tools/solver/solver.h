#pragma once
// Shortest solutions by breadth-first search over positions. A level is solved when a swipe makes
// the last cube fall; a level without cubes never completes, so it has no solution. Swipes that
// change nothing are not moves.

#include <cstddef>
#include <vector>

#include "tools/rules/board.h"
#include "tools/rules/puzzle_state.h"
#include "tools/rules/swipe.h"

namespace Tools {

// The most positions one search stores before it gives up, so that a huge layout is reported
// instead of filling the memory. A stored position takes its packed words and about 14 bytes of
// hash table and path links: a search that reaches the limit on a 10 x 10 board holds about 80 MB
// and takes about a second.
inline constexpr size_t kSearchStateLimit = 2'000'000;

enum class SolveOutcome { Solved, Unsolvable, LimitReached };

struct Solution {
    SolveOutcome outcome = SolveOutcome::Unsolvable;
    // One shortest sequence of swipes when solved; among equally short ones, the first found
    // trying swipes in the order of kSwipes.
    std::vector<Swipe> swipes;
    // The positions the search stored, the start included.
    size_t states = 0;
};

// Throws std::invalid_argument when `start` is not a position the game can show.
Solution Solve(const Board& board, const PuzzleState& start, size_t stateLimit = kSearchStateLimit);

}  // namespace Tools

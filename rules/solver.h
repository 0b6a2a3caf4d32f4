#pragma once
// Shortest solutions by breadth-first search over positions. A level is solved when a swipe makes
// the last cube fall; a level without cubes never completes, so it has no solution. Swipes that
// change nothing are not moves.

#include <cstddef>
#include <vector>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/swipe.h"

namespace Rules {

// A search stops and reports that it reached its limit, rather than fill the memory, when it has
// stored kSearchStateLimit positions or kSearchByteLimit bytes of them, whichever comes first. A
// stored position takes its packed words (8 bytes, and 8 more per 64 cells) and about 14 bytes of
// hash table and path links: a search that reaches the limit on a 10 x 10 board holds about 80 MB
// and takes about a second; on a 64 x 64 board the bytes stop it at about 500,000 positions.
inline constexpr size_t kSearchStateLimit = 2'000'000;
inline constexpr size_t kSearchByteLimit = size_t{256} << 20;

enum class SolveOutcome { Solved, Unsolvable, LimitReached };

struct Solution {
    SolveOutcome outcome = SolveOutcome::Unsolvable;
    // One shortest sequence of swipes when solved; among equally short ones, the first found
    // trying swipes in the order of kSwipes.
    std::vector<Swipe> swipes;
    // The positions the search stored, the start included.
    size_t states = 0;
};

// The most positions a search on this board stores, by the two limits above.
size_t SearchStateLimit(const Board& board);

// A `start` that is not a position the game can show is a programmer error (PackedState::Problem says why one is not).
Solution Solve(const Board& board, const Position& start);
Solution Solve(const Board& board, const Position& start, size_t stateLimit);

}  // namespace Rules

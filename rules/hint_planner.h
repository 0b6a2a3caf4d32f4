#pragma once
// The hint a stuck player asks for: the first swipe of a shortest way to clear the level from
// where the pieces stand now, or the news that no way is left. The planner maps every position
// reachable from the level's start once, in slices that fit between frames, and then answers
// any position of the run at once.

#include <cstddef>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/position_graph.h"
#include "rules/swipe.h"

namespace Rules {

class HintPlanner {
public:
    enum class Advice {
        NotReady,     // still mapping; ask again after the next slice
        Swipe,        // `swipe` starts a shortest way to clear the level
        DeadEnd,      // no swipes clear the level from here: undo or restart
        Unavailable,  // the level has more positions than the planner may map
    };
    struct Answer {
        Advice advice = Advice::NotReady;
        Rules::Swipe swipe = Rules::Swipe::Up;
    };

    // A `start` that is not a position the game can show is a programmer error
    // (PackedState::Problem says why one is not).
    HintPlanner(const Board& board, const Position& start, size_t positionLimit);

    // Maps up to `budget` positions' worth more; true once answers are ready (or unavailable).
    bool Plan(size_t budget);
    bool Ready() const { return distances && distances->Done(); }

    Answer For(const Position& position) const;

private:
    PositionGraph graph;
    std::optional<ClearingDistances> distances;
};

}  // namespace Rules

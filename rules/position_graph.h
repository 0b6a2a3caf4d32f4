#pragma once
// Every position a player can reach from a start, found breadth-first, with the four moves out of
// each. The search can run all at once or in slices of a given number of positions, so that the
// game can build it between frames while the player thinks.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/state_table.h"

namespace Rules {

class PositionGraph {
public:
    // Where a swipe from a position leads: another stored position's number, or one of these.
    static constexpr uint32_t kCleared = std::numeric_limits<uint32_t>::max();  // the last cube fell
    static constexpr uint32_t kNoMove = kCleared - 1;                           // nothing changed
    using Moves = std::array<uint32_t, 4>;                                      // in the order of kSwipes

    enum class Progress { Exploring, Complete, TooLarge };

    // A `start` that is not a position the game can show is a programmer error
    // (PackedState::Problem says why one is not). A start without cubes has nothing to explore:
    // the graph is complete and empty.
    PositionGraph(const Board& board, const Position& start, size_t positionLimit);

    // Explores up to `budget` more positions; a graph that would hold more than the limit stops
    // as TooLarge and stays so.
    Progress Explore(size_t budget);
    Progress State() const { return progress; }

    // Positions found so far, numbered in breadth-first order from 0, the start.
    size_t Size() const { return moves.size(); }
    const Moves& MovesFrom(uint32_t index) const { return moves[index]; }
    // Swipes from the start to the position along a shortest way.
    int32_t DepthOf(uint32_t index) const { return depth[index]; }
    // The number of a position the search has stored, or nothing.
    std::optional<uint32_t> Find(const Position& position) const;
    const Board& GetBoard() const { return board; }

private:
    Board board;
    size_t positionLimit;
    StateTable table;
    std::vector<Moves> moves;
    std::vector<int32_t> depth;
    Progress progress = Progress::Exploring;
    std::vector<uint64_t> current;
    std::vector<uint64_t> next;
};

// The fewest swipes that clear the level from every position of a complete graph, worked out
// backwards from the positions with a clearing swipe, also in slices.
class ClearingDistances {
public:
    static constexpr int32_t kNever = -1;  // a dead end: no swipes clear the level from here

    explicit ClearingDistances(const PositionGraph& graph);

    // Does up to `budget` positions' worth of work; true once every distance is known.
    bool Work(size_t budget);
    bool Done() const { return phase == Phase::Done; }
    int32_t SwipesToClear(uint32_t index) const { return distance[index]; }

private:
    enum class Phase { Inverting, Searching, Done };

    const PositionGraph& graph;
    Phase phase = Phase::Inverting;
    uint32_t cursor = 0;
    // The moves reversed: for each position, the positions with a swipe into it.
    std::vector<std::vector<uint32_t>> movesInto;
    std::vector<uint32_t> queue;
    std::vector<int32_t> distance;
};

}  // namespace Rules

/*
 * Explores the positions reachable from a start, then works out how few swipes clear the level
 * from each. Explore expands table entries in number order and appends what it finds to the same
 * table; ClearingDistances reverses the finished moves and searches back from the positions with a
 * clearing swipe. Both keep their place in members, so they can stop when a budget runs out and
 * resume later. ClearingDistances sizes its arrays when constructed and keeps a reference to the
 * graph, so the graph must be complete by then and outlive it.
 */
#include "rules/position_graph.h"

#include <algorithm>

#include "rules/packed_state.h"
#include "rules/rules.h"

namespace Rules {

PositionGraph::PositionGraph(const Board& board, const Position& start, size_t positionLimit)
    : board(board),
      positionLimit(positionLimit),
      table(PackedState::WordCount(board)),
      current(PackedState::WordCount(board)),
      next(PackedState::WordCount(board)) {
    PackedState::Pack(board, start, current);
    if (PackedState::HasNoCubes(current)) {
        progress = Progress::Complete;
        return;
    }
    table.Insert(current);
    depth.push_back(0);
}

PositionGraph::Progress PositionGraph::Explore(size_t budget) {
    // The table numbers positions in the order found, so it is the breadth-first queue; `moves`
    // holds one entry per position already expanded.
    for (; progress == Progress::Exploring && budget > 0; --budget) {
        const auto index = static_cast<uint32_t>(moves.size());
        if (index == table.Size()) {
            progress = Progress::Complete;
            break;
        }
        auto stored = table.At(index);
        // Copied out because the inserts below add to the table while the remaining swipes still
        // need the source position.
        std::copy(stored.begin(), stored.end(), current.begin());
        Moves targets{};
        for (size_t k = 0; k < kSwipes.size(); ++k) {
            std::copy(current.begin(), current.end(), next.begin());
            if (ApplySwipe(board, next, kSwipes[k]) == 0) {
                targets[k] = kNoMove;
            } else if (PackedState::HasNoCubes(next)) {
                targets[k] = kCleared;
            } else {
                auto [found, added] = table.Insert(next);
                // Only a new position can break the limit. Returning before `moves` gets this
                // entry keeps Size() to fully expanded positions.
                if (added && table.Size() > positionLimit) {
                    progress = Progress::TooLarge;
                    return progress;
                }
                // Positions are expanded in order of depth, so the first way found is a shortest
                // one: found from depth 2, a new position gets 3 and keeps it.
                if (added) depth.push_back(depth[index] + 1);
                targets[k] = found;
            }
        }
        moves.push_back(targets);
        if (moves.size() == table.Size()) progress = Progress::Complete;
    }
    return progress;
}

std::optional<uint32_t> PositionGraph::Find(const Position& position) const {
    std::vector<uint64_t> packed(PackedState::WordCount(board));
    if (PackedState::TryPack(board, position, packed)) return std::nullopt;  // not a position of this board at all
    auto found = table.Find(packed);
    // A position that is stored but not yet expanded has no moves to read, so it counts as not
    // found until Explore reaches it.
    if (!found || *found >= moves.size()) return std::nullopt;
    return found;
}

ClearingDistances::ClearingDistances(const PositionGraph& graph)
    : graph(graph), movesInto(graph.Size()), distance(graph.Size(), kNever) {}

bool ClearingDistances::Work(size_t budget) {
    const auto count = static_cast<uint32_t>(graph.Size());
    for (; phase == Phase::Inverting && budget > 0 && cursor < count; --budget, ++cursor) {
        for (uint32_t target : graph.MovesFrom(cursor)) {
            if (target == PositionGraph::kCleared) {
                // Several swipes may clear the level from one position; the test queues it just
                // once.
                if (distance[cursor] == kNever) queue.push_back(cursor);
                distance[cursor] = 1;
            } else if (target != PositionGraph::kNoMove) {
                movesInto[target].push_back(cursor);
            }
        }
    }
    // The search may start only once all moves are reversed, or a missing one could leave a
    // distance too long or at kNever. From here `cursor` counts through `queue` instead of the
    // positions.
    if (phase == Phase::Inverting && cursor == count) {
        phase = Phase::Searching;
        cursor = 0;
    }
    // Breadth-first backwards: the queue holds positions in the order of their distance.
    for (; phase == Phase::Searching && budget > 0 && cursor < queue.size(); --budget, ++cursor) {
        const uint32_t v = queue[cursor];
        for (uint32_t u : movesInto[v]) {
            // Already reached by a way at least as short. This also skips a repeat when two swipes
            // of `u` both lead to `v`.
            if (distance[u] != kNever) continue;
            distance[u] = distance[v] + 1;
            queue.push_back(u);
        }
    }
    // Whatever still has kNever now is a dead end. An empty graph passes through both phases in
    // one call, even with a budget of 0.
    if (phase == Phase::Searching && cursor == queue.size()) {
        phase = Phase::Done;
        movesInto = {};
        queue = {};
    }
    return Done();
}

}  // namespace Rules

/*
 * Measures a level in three stages: the graph of reachable positions, the clearing distances over
 * it, and one pass that counts moves, dead ends and shortest solutions together. The stages depend
 * on each other in that order, and a level that fails either of the first two gets no figures.
 */
#include "rules/difficulty.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "rules/position_graph.h"

namespace Rules {
namespace {

// Comparing with the maximum less b finds the overflow without computing a sum that would wrap.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace

std::optional<Difficulty> MeasureDifficulty(const Board& board, const Position& start, size_t positionLimit) {
    PositionGraph graph(board, start, positionLimit);
    if (graph.Explore(std::numeric_limits<size_t>::max()) != PositionGraph::Progress::Complete) return std::nullopt;
    const auto count = static_cast<uint32_t>(graph.Size());
    if (count == 0) return std::nullopt;  // nothing to clear
    ClearingDistances distances(graph);
    distances.Work(std::numeric_limits<size_t>::max());
    if (distances.SwipesToClear(0) == ClearingDistances::kNever) return std::nullopt;

    Difficulty difficulty;
    difficulty.positions = count;
    difficulty.minSwipes = distances.SwipesToClear(0);

    // Shortest solutions: the ways to reach each position in its fewest swipes, summed forward in
    // breadth-first order, ending with a clearing swipe one short of the shortest length.
    std::vector<uint64_t> ways(count, 0);
    ways[0] = 1;
    size_t effectiveMoves = 0;
    // Numbers ascend with depth, so ways[u] is final here: what adds to it comes from positions
    // one swipe shallower, already passed.
    for (uint32_t u = 0; u < count; ++u) {
        for (uint32_t target : graph.MovesFrom(u)) {
            if (target == PositionGraph::kNoMove) continue;
            ++effectiveMoves;
            if (target == PositionGraph::kCleared) {
                // With minSwipes 5 only clearing swipes from depth 4 count; one from depth 6 ends
                // a longer solution.
                if (graph.DepthOf(u) + 1 == difficulty.minSwipes) {
                    difficulty.solutions = SaturatingAdd(difficulty.solutions, ways[u]);
                }
            } else if (graph.DepthOf(target) == graph.DepthOf(u) + 1) {
                ways[target] = SaturatingAdd(ways[target], ways[u]);
            }
        }
        if (distances.SwipesToClear(u) == ClearingDistances::kNever) ++difficulty.deadEnds;
    }
    difficulty.branching = static_cast<double>(effectiveMoves) / static_cast<double>(count);
    return difficulty;
}

}  // namespace Rules

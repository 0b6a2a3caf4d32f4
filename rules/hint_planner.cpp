#include "rules/hint_planner.h"

namespace Rules {

HintPlanner::HintPlanner(const Board& board, const Position& start, size_t positionLimit)
    : graph(board, start, positionLimit) {}

bool HintPlanner::Plan(size_t budget) {
    if (graph.State() == PositionGraph::Progress::Exploring) {
        const size_t before = graph.Size();
        graph.Explore(budget);
        const size_t explored = graph.Size() - before;
        budget = explored < budget ? budget - explored : 0;
    }
    if (graph.State() == PositionGraph::Progress::TooLarge) return true;
    if (graph.State() != PositionGraph::Progress::Complete) return false;
    if (!distances) distances.emplace(graph);
    return distances->Work(budget);
}

HintPlanner::Answer HintPlanner::For(const Position& position) const {
    if (graph.State() == PositionGraph::Progress::TooLarge) return {Advice::Unavailable};
    if (!Ready()) return {Advice::NotReady};
    const auto index = graph.Find(position);
    // Every position of a run is reachable from its start, so one the map lacks is cleared (no
    // cube left to hint at) or not of this level: nothing to advise either way.
    if (!index) return {Advice::Unavailable};
    const int32_t left = distances->SwipesToClear(*index);
    if (left == ClearingDistances::kNever) return {Advice::DeadEnd};
    const PositionGraph::Moves& moves = graph.MovesFrom(*index);
    for (size_t k = 0; k < kSwipes.size(); ++k) {
        const uint32_t target = moves[k];
        const bool clears = target == PositionGraph::kCleared;
        if (clears ? left == 1 : target != PositionGraph::kNoMove && distances->SwipesToClear(target) == left - 1) {
            return {Advice::Swipe, kSwipes[k]};
        }
    }
    return {Advice::DeadEnd};  // unreachable: a position with a distance has a move that keeps it
}

}  // namespace Rules

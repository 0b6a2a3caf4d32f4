/*
 * Answers requests for a hint from a map of the level's positions that grows by one slice a call.
 * Follow sets up the planner for a run, Step advances it and releases a waiting request, and the
 * two queries at the end read the finished map without touching that request.
 */
#include "game/hint_keeper.h"

#include "rules/packed_state.h"
#include "rules/solver.h"

namespace Game {

void HintKeeper::Follow(int32_t number, const void* layout, const Rules::Board& board, const Rules::Position& start) {
    asked = false;
    // A null layout never counts as the same level. The early return leaves the planner as it is,
    // finished or half way, while the waiting request is already gone.
    if (layout && layout == followedLayout && number == followedNumber) return;
    followedNumber = number;
    followedLayout = layout;
    planner.reset();
    // A start the rules cannot read gets no hints; the game has logged why.
    if (!Rules::PackedState::Problem(board, start)) planner.emplace(board, start, Rules::SearchStateLimit(board));
}

void HintKeeper::Forget() {
    asked = false;
    followedNumber = 0;
    followedLayout = nullptr;
    planner.reset();
}

std::optional<Hint> HintKeeper::Step(const Rules::Position& current, bool canUndo) {
    if (planner && !planner->Ready()) planner->Plan(PositionsPerFrame);
    if (!asked) return std::nullopt;
    // With no planner the request goes on to Answer, which gives None, so it ends at once and does
    // not wait for a map that will never come.
    if (planner && planner->For(current).advice == Rules::HintPlanner::Advice::NotReady) return std::nullopt;
    asked = false;
    return Answer(current, canUndo);
}

Hint HintKeeper::Answer(const Rules::Position& current, bool canUndo) const {
    if (!planner) return {};
    const Rules::HintPlanner::Answer answer = planner->For(current);
    switch (answer.advice) {
    case Rules::HintPlanner::Advice::Swipe: return {Hint::Advice::Swipe, answer.swipe};
    case Rules::HintPlanner::Advice::DeadEnd: return {canUndo ? Hint::Advice::Undo : Hint::Advice::Restart};
    case Rules::HintPlanner::Advice::NotReady:
    case Rules::HintPlanner::Advice::Unavailable: break;
    }
    return {};
}

std::optional<Rules::Swipe> HintKeeper::ShortestSwipe(const Rules::Position& position) const {
    if (!Ready()) return std::nullopt;
    const Rules::HintPlanner::Answer answer = planner->For(position);
    if (answer.advice != Rules::HintPlanner::Advice::Swipe) return std::nullopt;
    return answer.swipe;
}

std::optional<bool> HintKeeper::DeadEnd(const Rules::Position& position) const {
    if (!Ready()) return std::nullopt;
    const Rules::HintPlanner::Advice advice = planner->For(position).advice;
    // Nothing is returned here, not false, so that an unmapped level is not taken for one that can
    // still be cleared.
    if (advice == Rules::HintPlanner::Advice::Unavailable) return std::nullopt;
    return advice == Rules::HintPlanner::Advice::DeadEnd;
}

}  // namespace Game

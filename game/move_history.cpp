#include "game/move_history.h"

#include <utility>

#include "rules/board_layout.h"
#include "rules/rules.h"

namespace Game {

MoveHistory::MoveHistory(const Settings::Levels::LevelSetting& layout, bool cubesPush)
    : board(Rules::BoardLayout::FromLevelSetting(layout), cubesPush),
      current(Rules::Position::FromLayout(Rules::BoardLayout::FromLevelSetting(layout))) {}

bool MoveHistory::Record(Rules::Swipe swipe) {
    Rules::SwipeResult result = Rules::ApplySwipe(board, current, swipe);
    if (result.steps == 0) return false;
    if (previous.size() == UndoDepth) previous.pop_front();
    previous.push_back(std::move(current));
    current = std::move(result.state);
    ++swipeCount;
    return true;
}

std::optional<Rules::Position> MoveHistory::PositionBeforeLast() const {
    if (previous.empty()) return std::nullopt;
    return previous.back();
}

void MoveHistory::Undo() {
    if (previous.empty()) return;
    current = std::move(previous.back());
    previous.pop_back();
    --swipeCount;
}

}  // namespace Game

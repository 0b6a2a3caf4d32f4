#include "game/move_history.h"

#include <utility>

#include "rules/board_layout.h"
#include "rules/rules.h"

namespace Game {
namespace {

int32_t Sign(int32_t c) { return c > 0 ? 1 : (c < 0 ? -1 : 0); }

}  // namespace

MoveHistory::MoveHistory(const Settings::Levels::LevelSetting& layout, bool cubesPush)
    : board(Rules::BoardLayout::FromLevelSetting(layout), cubesPush),
      current(Rules::Position::FromLayout(Rules::BoardLayout::FromLevelSetting(layout))) {}

bool MoveHistory::Record(Rules::Swipe swipe) {
    Rules::SwipeResult result = Rules::ApplySwipe(board, current, swipe);
    if (result.steps == 0) return false;
    previous.push_back(std::move(current));
    current = std::move(result.state);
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
}

void MoveHistory::RecordPosition(Rules::Position after) {
    previous.push_back(std::move(current));
    current = std::move(after);
}

void MoveHistory::Adopt(Rules::Position position) { current = std::move(position); }

std::optional<Rules::Swipe> MoveHistory::SwipeAlong(Engine::Int2 gridDelta) {
    if ((gridDelta.x == 0) == (gridDelta.y == 0)) return std::nullopt;
    return Rules::SwipeAlong({Sign(gridDelta.x), Sign(gridDelta.y)});
}

}  // namespace Game

#include "game/move_history.h"

#include <utility>

#include "tools/rules/board_layout.h"
#include "tools/rules/rules.h"

namespace Game {
namespace {

int32_t Sign(int32_t c) { return c > 0 ? 1 : (c < 0 ? -1 : 0); }

}  // namespace

MoveHistory::MoveHistory(const Settings::Levels::LevelSetting& layout, bool cubesPush)
    : board(Tools::BoardLayout::FromLevelSetting(layout), cubesPush),
      current(Tools::PuzzleState::FromLayout(Tools::BoardLayout::FromLevelSetting(layout))) {}

bool MoveHistory::Record(Tools::Swipe swipe) {
    Tools::SwipeResult result = Tools::ApplySwipe(board, current, swipe);
    if (result.steps == 0) return false;
    previous.push_back(std::move(current));
    current = std::move(result.state);
    return true;
}

std::optional<Tools::PuzzleState> MoveHistory::PositionBeforeLast() const {
    if (previous.empty()) return std::nullopt;
    return previous.back();
}

void MoveHistory::Undo() {
    if (previous.empty()) return;
    current = std::move(previous.back());
    previous.pop_back();
}

void MoveHistory::RecordPosition(Tools::PuzzleState after) {
    previous.push_back(std::move(current));
    current = std::move(after);
}

void MoveHistory::Adopt(Tools::PuzzleState position) { current = std::move(position); }

std::optional<Tools::Swipe> MoveHistory::SwipeAlong(Engine::Int2 gridDelta) {
    if ((gridDelta.x == 0) == (gridDelta.y == 0)) return std::nullopt;
    const Engine::Int2 direction{Sign(gridDelta.x), Sign(gridDelta.y)};
    for (const Tools::Swipe swipe : Tools::kSwipes) {
        if (Tools::GridDirection(swipe) == direction) return swipe;
    }
    return std::nullopt;
}

}  // namespace Game

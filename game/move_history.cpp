/*
 * Plays swipes on a packed copy of the current position and keeps the packed position from before
 * each one that moved something. Undo unpacks the newest kept position back into the current one.
 */
#include "game/move_history.h"

#include <algorithm>

#include "rules/board_layout.h"
#include "rules/packed_state.h"
#include "rules/rules.h"

namespace Game {

MoveHistory::MoveHistory(const Settings::Levels::LevelSetting& layout, bool cubesPush)
    : board(Rules::BoardLayout::FromLevelSetting(layout), cubesPush),
      current(Rules::Position::FromLayout(Rules::BoardLayout::FromLevelSetting(layout))),
      before(Rules::PackedState::WordCount(board)),
      swiped(before.size()) {}

bool MoveHistory::Record(Rules::Swipe swipe) {
    Rules::PackedState::Pack(board, current, before);
    swiped = before;
    if (Rules::ApplySwipe(board, swiped, swipe) == 0) return false;
    Keep(before);
    Rules::PackedState::Unpack(board, swiped, current);
    ++swipeCount;
    return true;
}

std::span<const uint64_t> MoveHistory::Kept(size_t i) const {
    const size_t slots = kept.size() / Words();
    // Wraps around the ring: with 1000 slots and the oldest in slot 3, position 998 is in slot 1.
    return std::span<const uint64_t>(kept).subspan((oldest + i) % slots * Words(), Words());
}

void MoveHistory::Keep(std::span<const uint64_t> words) {
    const size_t slots = kept.size() / Words();
    // Appending keeps the order because oldest stays 0 until the ring has reached UndoDepth. The
    // first call also lands here, so the modulo below never sees zero slots.
    if (keptCount == slots && slots < UndoDepth) {
        kept.insert(kept.end(), words.begin(), words.end());
        ++keptCount;
        return;
    }
    size_t slot = (oldest + keptCount) % slots;
    if (keptCount == slots) {
        slot = oldest;  // full: the oldest goes
        oldest = (oldest + 1) % slots;
    } else {
        ++keptCount;
    }
    std::copy(words.begin(), words.end(), kept.begin() + static_cast<std::ptrdiff_t>(slot * Words()));
}

std::optional<Rules::Position> MoveHistory::PositionBeforeLast() const {
    if (keptCount == 0) return std::nullopt;
    return Rules::PackedState::Unpack(board, Kept(keptCount - 1));
}

void MoveHistory::Undo() {
    if (keptCount == 0) return;
    // The decrement frees the slot, but its words stay readable until the next Keep.
    Rules::PackedState::Unpack(board, Kept(--keptCount), current);
    --swipeCount;
}

}  // namespace Game

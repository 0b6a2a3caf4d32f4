#pragma once
// The positions of one level run, as the rules model sees them: where the block and the cubes
// stood before each swipe that moved something, and where they stand now. Undo goes back through
// them one swipe at a time; the number of positions behind the current one is the number of
// swipes the run has used.
//
// A swipe is applied with the rules model, so the history knows the position a swipe ends in as
// soon as the swipe starts.

#include <cstdint>
#include <optional>
#include <vector>

#include "settings/levels/level_setting.h"
#include "rules/board.h"
#include "rules/position.h"
#include "rules/swipe.h"

namespace Game {

class MoveHistory {
public:
    // Starts at the layout's start position. Throws std::invalid_argument with the layout's own
    // reason when it cannot be played. cubesPush: whether a pushed cube pushes the one in front.
    MoveHistory(const Settings::Levels::LevelSetting& layout, bool cubesPush);

    const Rules::Board& Board() const { return board; }
    const Rules::Position& Current() const { return current; }
    int32_t SwipeCount() const { return static_cast<int32_t>(previous.size()); }
    bool CanUndo() const { return !previous.empty(); }

    // Applies the swipe to the current position; remembers the position before it and returns
    // true when the swipe moved something.
    bool Record(Rules::Swipe swipe);
    // The position before the last recorded swipe, or nothing.
    std::optional<Rules::Position> PositionBeforeLast() const;
    // Forgets the last recorded swipe: that position becomes the current one again.
    void Undo();

private:
    Rules::Board board;
    Rules::Position current;
    std::vector<Rules::Position> previous;
};

}  // namespace Game

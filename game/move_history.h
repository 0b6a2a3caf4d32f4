#pragma once
// The positions of one level run, as the rules model sees them: where the block and the cubes
// stand now, and where they stood before each of the last UndoDepth swipes that moved something.
// Undo goes back through them one swipe at a time. The swipes the run has used are counted apart
// from the positions kept, so a long run forgets its oldest positions but never its count.
//
// A swipe is applied with the rules model, so the history knows the position a swipe ends in as
// soon as the swipe starts. The kept positions are packed (a few words each) in one ring that
// grows by doubling up to UndoDepth positions, so a swipe allocates next to nothing while the ring
// grows and nothing after.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/swipe.h"
#include "settings/levels/level_setting.h"

namespace Game {

class MoveHistory {
public:
    // How many swipes can be undone in a row: far more than any level needs (the longest shipped
    // solution takes 15), and a fixed bound on memory however long a player swipes on one level.
    static constexpr size_t UndoDepth = 1000;

    // Starts at the layout's start position; the layout must be playable (LevelSetting::Validate
    // says why one is not). cubesPush: whether a pushed cube pushes the one in front.
    MoveHistory(const Settings::Levels::LevelSetting& layout, bool cubesPush);

    const Rules::Board& Board() const { return board; }
    const Rules::Position& Current() const { return current; }
    // Swipes of the current line of play: recorded ones less undone ones.
    int32_t SwipeCount() const { return swipeCount; }
    bool CanUndo() const { return keptCount > 0; }

    // Applies the swipe to the current position; remembers the position before it (forgetting the
    // oldest one kept beyond UndoDepth) and returns true when the swipe moved something.
    bool Record(Rules::Swipe swipe);
    // The position before the last recorded swipe, or nothing.
    std::optional<Rules::Position> PositionBeforeLast() const;
    // Forgets the last recorded swipe: that position becomes the current one again.
    void Undo();

private:
    size_t Words() const { return swiped.size(); }
    // The i-th kept position's words, oldest first.
    std::span<const uint64_t> Kept(size_t i) const;
    void Keep(std::span<const uint64_t> words);

    Rules::Board board;
    Rules::Position current;
    std::vector<uint64_t> before;  // the current position packed, as a swipe finds it
    std::vector<uint64_t> swiped;  // the same after the swipe
    // Up to UndoDepth packed positions: filled in order while it grows, then the newest takes the
    // oldest one's place.
    std::vector<uint64_t> kept;
    size_t oldest = 0;
    size_t keptCount = 0;
    int32_t swipeCount = 0;
};

}  // namespace Game

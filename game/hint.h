#pragma once
// What a hint tells the player: the swipe that starts a shortest way to clear the level, or, where
// no way is left, the button that leads back to one.

#include "rules/swipe.h"

namespace Game {

struct Hint {
    enum class Advice {
        Swipe,    // `swipe` starts a shortest way to clear the level
        Undo,     // a dead end with a swipe to undo
        Restart,  // a dead end with nothing to undo
        None,     // the level is too large to map: no hint can be given
    };
    Advice advice = Advice::None;
    Rules::Swipe swipe = Rules::Swipe::Up;

    friend bool operator==(const Hint&, const Hint&) = default;
};

}  // namespace Game

#pragma once
// The game's movement rules as a pure function: one swipe applied to one position.
//
// The block slides one cell per step in the swipe's grid direction until a step is refused. A step
// is refused when the next cell is off the grid or a hole (the block never leaves the floor), or
// when a cube stands there that cannot be pushed. Pushing moves the cube one cell ahead; a cube
// may move onto any cell, and one that arrives off the grid or in a hole falls. When cubes may
// push, a pushed cube pushes the cube in front of it in turn, so a whole line advances together;
// when they may not, a cube directly in front of another cannot be pushed and the block stops
// there. A cube that falls is gone before the block's next step, so it never blocks or is pushed
// again.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math_types.h"
#include "rules/board.h"
#include "rules/position.h"
#include "rules/swipe.h"

namespace Rules {

struct SwipeResult {
    Position state;
    // The cells the fallen cubes went to (off the grid or a hole), in the order in which they fell.
    std::vector<Engine::Int2> fallen;
    // Cells the block moved; 0 means the swipe changed nothing.
    int32_t steps = 0;
};

// What a swipe does, step by step, for the game to animate: each cell the block moves is one step.
struct SwipePlan {
    struct Step {
        // The cubes the block pushes in this step, by their cells before it, nearest first: they
        // move one cell each, together, and the last falls when it arrives off the floor.
        std::vector<Engine::Int2> pushed;
    };
    std::vector<Step> steps;
    // The cube the block could not push at the step that was refused (it stands in front of
    // another and cubes do not push); nothing when an edge or a hole refused it, or none was.
    std::optional<Engine::Int2> refusedPush;
};

// A `state` that is not a position the game can show is a programmer error (PackedState::Problem says why one is not).
SwipeResult ApplySwipe(const Board& board, const Position& state, Swipe swipe);
// The same, as the steps that lead there; the same precondition.
SwipePlan PlanSwipe(const Board& board, const Position& state, Swipe swipe);

// The same rules over the packed form, changed in place; returns the cells the block moved. Falls
// are appended to `fallen` when it is given, and the steps to `plan`.
int32_t ApplySwipe(const Board& board, std::span<uint64_t> packed, Swipe swipe,
                   std::vector<Engine::Int2>* fallen = nullptr, SwipePlan* plan = nullptr);

}  // namespace Rules

/*
 * Plays one swipe: the player slides cell by cell until the floor ends or a push is refused,
 * shoving cubes ahead and dropping those that leave the floor. The overload on packed words does
 * the work in place. PlanSwipe and the overload on Position pack a copy and run it, so the
 * animation steps and the resulting state follow the same rules.
 */
#include "rules/rules.h"

#include <utility>

#include "rules/packed_state.h"

namespace Rules {
namespace {

void SetCube(std::span<uint64_t> packed, int32_t cell, bool present) {
    uint64_t& word = packed[1 + static_cast<size_t>(cell) / 64];
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(cell) % 64);
    word = present ? word | bit : word & ~bit;
}

}  // namespace

// Returns how many cells the player moved. Cubes change only in a step the player also takes, so 0
// means the position is unchanged, which PositionGraph relies on.
int32_t ApplySwipe(const Board& board, std::span<uint64_t> packed, Swipe swipe, std::vector<Engine::Int2>* fallen,
                   SwipePlan* plan) {
    int32_t player = PackedState::Player(packed);
    int32_t steps = 0;
    for (;;) {
        const int32_t next = board.Neighbour(player, swipe);
        if (next == Board::kOffGrid || !board.IsFloor(next)) break;
        SwipePlan::Step step;
        if (PackedState::HasCube(packed, next)) {
            if (plan) step.pushed.push_back(board.CellAt(next));
            // Every cube of the pushed line moves one cell, so only two cells change: the first
            // cube's cell empties and the cell beyond the last cube fills, or the last cube falls.
            int32_t last = next;
            int32_t beyond = board.Neighbour(last, swipe);
            if (board.CubesPush()) {
                while (beyond != Board::kOffGrid && PackedState::HasCube(packed, beyond)) {
                    last = beyond;
                    if (plan) step.pushed.push_back(board.CellAt(last));
                    beyond = board.Neighbour(last, swipe);
                }
            } else if (beyond != Board::kOffGrid && PackedState::HasCube(packed, beyond)) {
                // The break comes before the step is recorded, so the cube noted in `step.pushed`
                // is not reported as moved. Steps made earlier in the swipe still stand.
                if (plan) plan->refusedPush = board.CellAt(next);
                break;
            }
            // With the player on cell 0 of a row, cubes on 1 and 2 and floor on 3, bit 1 is
            // cleared and bit 3 set, leaving cubes on 2 and 3. Without floor on 3 just the cube on
            // 2 remains.
            SetCube(packed, next, false);
            if (beyond != Board::kOffGrid && board.IsFloor(beyond)) {
                SetCube(packed, beyond, true);
            } else if (fallen) {
                // Reckoned from the last cube's cell, because `beyond` may be kOffGrid and then
                // names no cell.
                fallen->push_back(board.CellAt(last) + GridDirection(swipe));
            }
        }
        player = next;
        ++steps;
        if (plan) plan->steps.push_back(std::move(step));
    }
    // The loop tracks the player in a local, so word 0 is out of date until this line.
    packed[0] = static_cast<uint64_t>(player);
    return steps;
}

SwipePlan PlanSwipe(const Board& board, const Position& state, Swipe swipe) {
    std::vector<uint64_t> packed(PackedState::WordCount(board));
    PackedState::Pack(board, state, packed);
    SwipePlan plan;
    ApplySwipe(board, packed, swipe, nullptr, &plan);
    return plan;
}

SwipeResult ApplySwipe(const Board& board, const Position& state, Swipe swipe) {
    std::vector<uint64_t> packed(PackedState::WordCount(board));
    PackedState::Pack(board, state, packed);
    SwipeResult result;
    result.steps = ApplySwipe(board, packed, swipe, &result.fallen);
    result.state = PackedState::Unpack(board, packed);
    return result;
}

}  // namespace Rules

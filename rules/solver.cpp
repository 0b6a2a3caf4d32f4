#include "rules/solver.h"

#include <algorithm>
#include <cstdint>

#include "rules/packed_state.h"
#include "rules/rules.h"
#include "rules/state_table.h"

namespace Rules {
namespace {

std::vector<Swipe> PathTo(uint32_t index, const std::vector<uint32_t>& parents, const std::vector<Swipe>& via) {
    std::vector<Swipe> swipes;
    for (; index != 0; index = parents[index]) swipes.push_back(via[index]);
    std::reverse(swipes.begin(), swipes.end());
    return swipes;
}

}  // namespace

size_t SearchStateLimit(const Board& board) {
    // Packed words, the hash table at its fullest (two slots of 4 bytes per position), the parent
    // link and the swipe.
    const size_t bytesPerState =
        PackedState::WordCount(board) * sizeof(uint64_t) + 2 * sizeof(uint32_t) + sizeof(uint32_t) + sizeof(Swipe);
    return std::min(kSearchStateLimit, kSearchByteLimit / bytesPerState);
}

Solution Solve(const Board& board, const Position& start) { return Solve(board, start, SearchStateLimit(board)); }

Solution Solve(const Board& board, const Position& start, size_t stateLimit) {
    const size_t wordCount = PackedState::WordCount(board);
    std::vector<uint64_t> current(wordCount);
    std::vector<uint64_t> next(wordCount);
    PackedState::Pack(board, start, current);

    StateTable table(wordCount);
    table.Insert(current);
    if (PackedState::HasNoCubes(current)) return {SolveOutcome::Unsolvable, {}, table.Size()};

    // Positions are numbered in the order they were found, which is breadth-first order, so the
    // table itself is the queue.
    // The start has no parent and no swipe; its entries are never read.
    std::vector<uint32_t> parents{0};
    std::vector<Swipe> via{Swipe::Up};
    for (uint32_t index = 0; index < table.Size(); ++index) {
        auto stored = table.At(index);
        std::copy(stored.begin(), stored.end(), current.begin());
        for (Swipe swipe : kSwipes) {
            std::copy(current.begin(), current.end(), next.begin());
            if (ApplySwipe(board, next, swipe) == 0) continue;
            auto [found, added] = table.Insert(next);
            if (!added) continue;
            parents.push_back(index);
            via.push_back(swipe);
            if (PackedState::HasNoCubes(next)) return {SolveOutcome::Solved, PathTo(found, parents, via), table.Size()};
            if (table.Size() > stateLimit) return {SolveOutcome::LimitReached, {}, stateLimit};
        }
    }
    return {SolveOutcome::Unsolvable, {}, table.Size()};
}

}  // namespace Rules

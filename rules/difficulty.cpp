#include "rules/difficulty.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "rules/packed_state.h"
#include "rules/rules.h"
#include "rules/state_table.h"

namespace Rules {
namespace {

// A move's target: a stored position, the cleared board, or nothing (the swipe changed nothing).
constexpr uint32_t kCleared = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kNoMove = kCleared - 1;

uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace

std::optional<Difficulty> MeasureDifficulty(const Board& board, const Position& start, size_t positionLimit)
{
    const size_t wordCount = PackedState::WordCount(board);
    std::vector<uint64_t> current(wordCount);
    std::vector<uint64_t> next(wordCount);
    PackedState::Pack(board, start, current);
    if (PackedState::HasNoCubes(current)) return std::nullopt;

    // Breadth-first over every reachable position: the table numbers positions in the order found,
    // so it is the queue, and a position's distance never decreases along the numbering.
    StateTable table(wordCount);
    table.Insert(current);
    std::vector<std::array<uint32_t, 4>> moves;
    std::vector<int32_t> distance{0};
    for (uint32_t index = 0; index < table.Size(); ++index) {
        auto stored = table.At(index);
        std::copy(stored.begin(), stored.end(), current.begin());
        std::array<uint32_t, 4> targets{};
        for (size_t k = 0; k < kSwipes.size(); ++k) {
            std::copy(current.begin(), current.end(), next.begin());
            if (ApplySwipe(board, next, kSwipes[k]) == 0) {
                targets[k] = kNoMove;
            } else if (PackedState::HasNoCubes(next)) {
                targets[k] = kCleared;
            } else {
                auto [found, added] = table.Insert(next);
                if (added) {
                    if (table.Size() > positionLimit) return std::nullopt;
                    distance.push_back(distance[index] + 1);
                }
                targets[k] = found;
            }
        }
        moves.push_back(targets);
    }

    const size_t count = table.Size();
    Difficulty difficulty;
    difficulty.positions = count;

    // Shortest paths: the ways to reach each position in its fewest swipes, summed forward in
    // breadth-first order; the shortest solutions end with a clearing swipe from the nearest
    // positions that have one.
    std::vector<uint64_t> ways(count, 0);
    ways[0] = 1;
    int32_t nearestClearing = std::numeric_limits<int32_t>::max();
    size_t effectiveMoves = 0;
    for (uint32_t u = 0; u < count; ++u) {
        for (uint32_t target : moves[u]) {
            if (target == kNoMove) continue;
            ++effectiveMoves;
            if (target == kCleared) {
                if (distance[u] < nearestClearing) {
                    nearestClearing = distance[u];
                    difficulty.solutions = 0;
                }
                if (distance[u] == nearestClearing) difficulty.solutions = SaturatingAdd(difficulty.solutions, ways[u]);
            } else if (distance[target] == distance[u] + 1) {
                ways[target] = SaturatingAdd(ways[target], ways[u]);
            }
        }
    }
    if (nearestClearing == std::numeric_limits<int32_t>::max()) return std::nullopt;
    difficulty.minSwipes = nearestClearing + 1;
    difficulty.branching = static_cast<double>(effectiveMoves) / static_cast<double>(count);

    // Positions that can still clear the level: those with a clearing swipe, and, found backwards,
    // every position with a move into one of them. The rest are dead ends.
    std::vector<std::vector<uint32_t>> movesInto(count);
    std::vector<uint32_t> frontier;
    std::vector<bool> canClear(count, false);
    for (uint32_t u = 0; u < count; ++u) {
        for (uint32_t target : moves[u]) {
            if (target == kCleared && !canClear[u]) {
                canClear[u] = true;
                frontier.push_back(u);
            } else if (target < kNoMove) {
                movesInto[target].push_back(u);
            }
        }
    }
    while (!frontier.empty()) {
        const uint32_t v = frontier.back();
        frontier.pop_back();
        for (uint32_t u : movesInto[v]) {
            if (canClear[u]) continue;
            canClear[u] = true;
            frontier.push_back(u);
        }
    }
    difficulty.deadEnds = static_cast<size_t>(std::count(canClear.begin(), canClear.end(), false));
    return difficulty;
}

}  // namespace Rules

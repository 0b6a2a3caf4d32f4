/*
 * Checks the figures that Rules::MeasureDifficulty reports for a level: fewest swipes, reachable
 * positions, dead ends, shortest solutions and branching. Small hand-drawn boards pin exact
 * numbers, while seeded random boards are compared with Rules::Solve and with a brute-force walk
 * built on Rules::ApplySwipe. The walk needs the shortest length as input, so the solver's answer
 * is fetched first. Unsolvable levels and searches past the position limit must yield no result at
 * all.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/difficulty.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/solver.h"
#include "tests/common/layout_picture.h"

namespace {

using Testing::LayoutPicture;

// Positions with no cubes left are not stored here, so a cleared board counts neither as a
// position nor as a dead end.
struct Explored {
    std::set<std::vector<int32_t>> positions;
    size_t deadEnds = 0;
    uint64_t shortestSolutions = 0;
};

// Flattens a position into numbers a std::set can order: the player's cell, then the cubes in
// their stored order. The same cubes in another order would make a different key.
std::vector<int32_t> Key(const Rules::Position& position) {
    std::vector<int32_t> key{position.player.x, position.player.y};
    for (auto cube : position.cubes) key.insert(key.end(), {cube.x, cube.y});
    return key;
}

// Every reachable position by depth-first search, each judged by the solver, and every swipe
// sequence of the shortest length tried: the slow, obvious way to the same figures.
Explored ExploreByBruteForce(const Rules::Board& board, const Rules::Position& start, size_t minSwipes) {
    Explored explored;
    std::vector<Rules::Position> stack{start};
    explored.positions.insert(Key(start));
    while (!stack.empty()) {
        const Rules::Position position = stack.back();
        stack.pop_back();
        if (Rules::Solve(board, position).outcome == Rules::SolveOutcome::Unsolvable) ++explored.deadEnds;
        for (Rules::Swipe swipe : Rules::kSwipes) {
            auto result = Rules::ApplySwipe(board, position, swipe);
            // Zero steps means the swipe changed nothing, and an empty cube list means the level
            // is won, so neither leads to a new position.
            if (result.steps == 0 || result.state.cubes.empty()) continue;
            // Marking a position when it is pushed, not when it is popped, keeps it from entering
            // the stack twice and being counted twice as a dead end.
            if (explored.positions.insert(Key(result.state)).second) stack.push_back(result.state);
        }
    }
    // Two bits pick one of four swipes, so three swipes make 1 << 6 = 64 codes. The shift stays
    // defined only while minSwipes is below 32.
    const auto sequences = static_cast<uint64_t>(1) << (2 * minSwipes);
    for (uint64_t code = 0; code < sequences; ++code) {
        Rules::Position position = start;
        bool cleared = false;
        for (size_t k = 0; k < minSwipes && !cleared; ++k) {
            // The lowest two bits are the first swipe: code 6 with three swipes plays kSwipes[2],
            // kSwipes[1], kSwipes[0].
            auto result = Rules::ApplySwipe(board, position, Rules::kSwipes[(code >> (2 * k)) & 3]);
            // A sequence containing a swipe that moves nothing is dropped, as it is not a real
            // solution of this length.
            if (result.steps == 0) break;
            position = result.state;
            cleared = position.cubes.empty() && k + 1 == minSwipes;
        }
        if (cleared) ++explored.shortestSolutions;
    }
    return explored;
}

TEST(DifficultyTest, OneCubeByTheEdgeHasOneShortestSolutionAndNoDeadEnd) {
    const auto layout = LayoutPicture({"P.c", "..."});
    const auto difficulty =
        Rules::MeasureDifficulty(Rules::Board(layout, true), Rules::Position::FromLayout(layout), 1000);
    ASSERT_TRUE(difficulty);
    EXPECT_EQ(difficulty->minSwipes, 1);
    EXPECT_EQ(difficulty->solutions, 1u);
    EXPECT_EQ(difficulty->deadEnds, 0u);
    EXPECT_GT(difficulty->branching, 1.0);
}

TEST(DifficultyTest, CountsDeadEndsAndEveryShortestSolution) {
    // Three cubes, two holes: two ways to clear the board in three swipes, and two positions from
    // which a cube can no longer be reached.
    const auto layout = LayoutPicture({".  .", "cc.c", " P ."});
    const Rules::Board board(layout, true);
    const auto start = Rules::Position::FromLayout(layout);
    const auto difficulty = Rules::MeasureDifficulty(board, start, 1000);
    ASSERT_TRUE(difficulty);
    EXPECT_EQ(difficulty->minSwipes, 3);
    EXPECT_EQ(difficulty->positions, 8u);
    // After up and right the block stands in the right column. Another up or down takes it to a
    // corner of that column, and from there it slides past the middle row each time, never
    // stopping beside the last cube.
    EXPECT_EQ(difficulty->deadEnds, 2u);
    EXPECT_EQ(difficulty->solutions, 2u);
    // Over the 8 positions, 13 swipes move the block, including the two that clear the board.
    EXPECT_DOUBLE_EQ(difficulty->branching, 13.0 / 8.0);
    const Explored explored = ExploreByBruteForce(board, start, 3);
    EXPECT_EQ(explored.positions.size(), 8u);
    EXPECT_EQ(explored.deadEnds, 2u);
    EXPECT_EQ(explored.shortestSolutions, 2u);
}

TEST(DifficultyTest, GivesNothingForAnUnsolvableLevel) {
    // The block only ever reaches the corners, so it never gets behind the middle cube.
    const auto layout = LayoutPicture({"P..", ".c.", "..."});
    EXPECT_FALSE(Rules::MeasureDifficulty(Rules::Board(layout, true), Rules::Position::FromLayout(layout), 1000));
}

TEST(DifficultyTest, AgreesWithBruteForceOnRandomBoards) {
    std::mt19937 random(20261224);
    int measured = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const int width = 3 + static_cast<int>(random() % 2);
        const int height = 3 + static_cast<int>(random() % 2);
        std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
        for (auto& row : rows) {
            for (char& cell : row) {
                const auto roll = random() % 10;
                cell = roll < 2 ? ' ' : roll < 4 ? 'c' : '.';
            }
        }
        // Placed last, so the board has exactly one player, whatever the cell held before.
        rows[random() % rows.size()][random() % static_cast<size_t>(width)] = 'P';
        const auto layout = LayoutPicture(rows);
        const bool cubesPush = trial % 2 == 0;
        const Rules::Board board(layout, cubesPush);
        const auto start = Rules::Position::FromLayout(layout);
        const auto solution = Rules::Solve(board, start);
        const auto difficulty = Rules::MeasureDifficulty(board, start, 100000);
        if (solution.outcome != Rules::SolveOutcome::Solved) {
            EXPECT_FALSE(difficulty) << trial;
            continue;
        }
        ASSERT_TRUE(difficulty) << trial;
        EXPECT_EQ(static_cast<size_t>(difficulty->minSwipes), solution.swipes.size()) << trial;
        // Brute force tries 4^n sequences, so six swipes already mean 4096 playthroughs.
        if (difficulty->minSwipes > 6) continue;
        const Explored explored = ExploreByBruteForce(board, start, solution.swipes.size());
        EXPECT_EQ(difficulty->positions, explored.positions.size()) << trial;
        EXPECT_EQ(difficulty->deadEnds, explored.deadEnds) << trial;
        EXPECT_EQ(difficulty->solutions, explored.shortestSolutions) << trial;
        ++measured;
    }
    // Guards against a pass in which nearly every board was skipped and nothing was compared.
    EXPECT_GT(measured, 10);
}

TEST(DifficultyTest, GivesNothingPastThePositionLimit) {
    const auto layout = LayoutPicture({".c.P", ". ..", "c..c"});
    const Rules::Board board(layout, true);
    const auto start = Rules::Position::FromLayout(layout);
    EXPECT_TRUE(Rules::MeasureDifficulty(board, start, 100000));
    EXPECT_FALSE(Rules::MeasureDifficulty(board, start, 3));
}

}  // namespace

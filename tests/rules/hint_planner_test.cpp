/*
 * Checks the hint planner, which prepares its answers in slices through Plan and then advises on
 * single positions through For. Plan is called until it returns true; before that, For answers
 * NotReady. Once ready, the hints are followed to the end and their number is compared with the
 * solver's shortest solution, and the advice for reachable positions is compared with the solver's
 * verdict. A level past the position limit still finishes planning, but has no hints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/hint_planner.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/solver.h"
#include "tests/common/layout_picture.h"

namespace {

using Advice = Rules::HintPlanner::Advice;
using Testing::LayoutPicture;

// The small slice of 7 makes planning stop and resume on the way, so the tests that use this also
// cover work split over several calls.
Rules::HintPlanner ReadyPlanner(const Rules::Board& board, const Rules::Position& start) {
    Rules::HintPlanner planner(board, start, 100000);
    while (!planner.Plan(7)) {}
    return planner;
}

struct HintCase {
    std::vector<std::string> picture;
    std::string swipesBefore;  // played first, to reach the position asked about
};

class HintPlannerTest : public ::testing::TestWithParam<HintCase> {};

// From every position along the way, following the hints clears the level in exactly the
// solver's fewest swipes from there.
TEST_P(HintPlannerTest, FollowingTheHintsClearsInTheFewestSwipes) {
    const auto layout = LayoutPicture(GetParam().picture);
    const Rules::Board board(layout, true);
    const Rules::Position start = Rules::Position::FromLayout(layout);
    const Rules::HintPlanner planner = ReadyPlanner(board, start);

    Rules::Position position = start;
    const auto before = Rules::SwipesFromLetters(GetParam().swipesBefore);
    // SwipesFromLetters gives nothing if a letter is unknown, so a mistyped case stops here before
    // the result is dereferenced.
    ASSERT_TRUE(before);
    for (Rules::Swipe swipe : *before) {
        position = Rules::ApplySwipe(board, position, swipe).state;
    }
    const auto fewest = Rules::Solve(board, position);
    ASSERT_EQ(fewest.outcome, Rules::SolveOutcome::Solved);
    size_t followed = 0;
    while (!position.cubes.empty()) {
        const auto answer = planner.For(position);
        // The swipe means something only with this advice, so the test must stop here on any other
        // answer.
        ASSERT_EQ(answer.advice, Advice::Swipe) << "after " << followed << " hints";
        position = Rules::ApplySwipe(board, position, answer.swipe).state;
        // Also bounds the loop: hints that led round in a circle would fail here instead of
        // running forever.
        ASSERT_LE(++followed, fewest.swipes.size());
    }
    EXPECT_EQ(followed, fewest.swipes.size());
}

INSTANTIATE_TEST_SUITE_P(Positions, HintPlannerTest,
                         ::testing::Values(HintCase{{"P.c", "..."}, ""}, HintCase{{".  .", "cc.c", " P ."}, ""},
                                           HintCase{{".c.P", ". ..", "c..c"}, ""},
                                           HintCase{{".c.P", ". ..", "c..c"}, "D"},
                                           HintCase{{"c....", "c....", "....c", "....P", "c...."}, "U"}));

TEST(HintPlannerDeadEndTest, EveryReachablePositionIsAdvisedAsTheSolverJudgesIt) {
    // Two of this board's eight reachable positions are dead ends.
    const auto layout = LayoutPicture({".  .", "cc.c", " P ."});
    const Rules::Board board(layout, true);
    const Rules::Position start = Rules::Position::FromLayout(layout);
    const Rules::HintPlanner planner = ReadyPlanner(board, start);
    std::vector<Rules::Position> seen{start};
    int deadEnds = 0;
    // The list grows while it is walked, which makes this a breadth-first search. An index stays
    // valid when push_back reallocates; an iterator would not.
    for (size_t k = 0; k < seen.size(); ++k) {
        const bool solvable = Rules::Solve(board, seen[k]).outcome == Rules::SolveOutcome::Solved;
        EXPECT_EQ(planner.For(seen[k]).advice, solvable ? Advice::Swipe : Advice::DeadEnd) << "position " << k;
        deadEnds += solvable ? 0 : 1;
        for (Rules::Swipe swipe : Rules::kSwipes) {
            const auto result = Rules::ApplySwipe(board, seen[k], swipe);
            // Cleared boards are left out, as the solver calls a position without cubes unsolvable
            // and it would be counted as a dead end.
            if (result.steps == 0 || result.state.cubes.empty()) continue;
            if (std::find(seen.begin(), seen.end(), result.state) == seen.end()) seen.push_back(result.state);
        }
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(deadEnds, 2);
}

TEST(HintPlannerSliceTest, PlansInSlicesAndAnswersOnlyWhenReady) {
    const auto layout = LayoutPicture({"c....", "c....", "....c", "....P", "c...."});
    const Rules::Board board(layout, true);
    const Rules::Position start = Rules::Position::FromLayout(layout);
    Rules::HintPlanner planner(board, start, 100000);
    EXPECT_EQ(planner.For(start).advice, Advice::NotReady);
    // Starts at 1 to count the final call, the one that returns true and so never enters the loop
    // body.
    int slices = 1;
    while (!planner.Plan(1)) {
        ++slices;
        EXPECT_EQ(planner.For(start).advice, Advice::NotReady);
    }
    // One position a slice: mapping, inverting and the backward search each take their turn.
    EXPECT_GT(slices, 20);
    EXPECT_EQ(planner.For(start).advice, Advice::Swipe);
}

TEST(HintPlannerSliceTest, ALevelPastTheLimitHasNoHints) {
    const auto layout = LayoutPicture({"c....", "c....", "....c", "....P", "c...."});
    const Rules::Board board(layout, true);
    const Rules::Position start = Rules::Position::FromLayout(layout);
    Rules::HintPlanner planner(board, start, 3);
    // True from Plan means that planning is over, not that hints exist. If it kept returning false
    // past the limit, this loop would not end.
    while (!planner.Plan(100)) {}
    EXPECT_EQ(planner.For(start).advice, Advice::Unavailable);
}

}  // namespace

/*
 * Runs the solver on small boards and compares its answers with ones reached another way: letters
 * written by hand, a replay through the rules, or a depth-limited trial of every swipe sequence. A
 * layout, drawn as rows of text or filled with random codes, yields both the board, which also
 * carries the pushing rule, and the starting state. The replay and the brute-force search both
 * refuse a swipe of zero steps, so neither accepts padding in a solution. Further tests cover the
 * number of states visited and the limit placed on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/layout_picture.h"
#include "tools/rules/board.h"
#include "tools/rules/puzzle_state.h"
#include "tools/rules/rules.h"
#include "tools/solver/solver.h"

namespace {

using Testing::LayoutPicture;
using Tools::SolveOutcome;

// Board and starting state are built from the same layout, as they have to describe the same
// cells. This overload leaves the state limit to the solver's default.
Tools::Solution SolvePicture(const std::vector<std::string>& rows, bool cubesPush)
{
    const auto layout = LayoutPicture(rows);
    return Tools::Solve(Tools::Board(layout, cubesPush), Tools::PuzzleState::FromLayout(layout));
}

Tools::Solution SolvePicture(const std::vector<std::string>& rows, bool cubesPush, size_t limit)
{
    const auto layout = LayoutPicture(rows);
    return Tools::Solve(Tools::Board(layout, cubesPush), Tools::PuzzleState::FromLayout(layout), limit);
}

// Plays the swipes with the rules and tells whether the last swipe made the last cube fall.
bool Clears(const Tools::BoardLayout& layout, bool cubesPush, const std::vector<Tools::Swipe>& swipes)
{
    const Tools::Board board(layout, cubesPush);
    auto state = Tools::PuzzleState::FromLayout(layout);
    for (Tools::Swipe swipe : swipes) {
        if (state.cubes.empty()) return false;
        auto result = Tools::ApplySwipe(board, state, swipe);
        // A swipe that takes no steps is wasted, so a solution containing one cannot be a shortest
        // one and counts as failed.
        if (result.steps == 0) return false;
        state = result.state;
    }
    return state.cubes.empty();
}

// The shortest clearing length by trying every swipe sequence up to `depth`.
std::optional<size_t> ShortestByBruteForce(const Tools::Board& board, const Tools::PuzzleState& state, int depth)
{
    // Tested before the depth, so a board cleared by the last permitted swipe still counts: at
    // depth 0 with no cubes left the answer is 0, not nothing.
    if (state.cubes.empty()) return 0;
    if (depth == 0) return std::nullopt;
    std::optional<size_t> best;
    for (Tools::Swipe swipe : Tools::kSwipes) {
        auto result = Tools::ApplySwipe(board, state, swipe);
        if (result.steps == 0) continue;
        // The extra one is the swipe just made: if the rest needs 2, this branch offers 3, which
        // replaces a best of 4 but not an equal 3.
        if (auto rest = ShortestByBruteForce(board, result.state, depth - 1); rest && (!best || *rest + 1 < *best)) {
            best = *rest + 1;
        }
    }
    return best;
}

// The name becomes part of the generated test name, so it has to be unique and made of letters,
// digits or underscores.
struct SolveCase {
    const char* name;
    std::vector<std::string> picture;
    bool cubesPush;
    std::string solution;  // "-" for none
};

// GoogleTest finds this overload by argument type and uses it to show the parameter; without it
// the struct would be printed as raw bytes.
void PrintTo(const SolveCase& c, std::ostream* out) { *out << c.name; }

class SolverShortest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverShortest, FindsTheShortestSolution)
{
    const SolveCase& c = GetParam();
    const auto solution = SolvePicture(c.picture, c.cubesPush);
    if (c.solution == "-") {
        EXPECT_EQ(solution.outcome, SolveOutcome::Unsolvable);
        EXPECT_TRUE(solution.swipes.empty());
    } else {
        ASSERT_EQ(solution.outcome, SolveOutcome::Solved);
        // The exact letters are compared, so where several sequences tie for shortest, the
        // solver's choice among them is pinned too.
        EXPECT_EQ(Tools::Letters(solution.swipes), c.solution);
        EXPECT_TRUE(Clears(LayoutPicture(c.picture), c.cubesPush, solution.swipes));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SolverShortest, ::testing::Values(
    SolveCase{"OneSwipe", {"P.c", "..."}, true, "R"},
    SolveCase{"GoRoundTheCorner", {"c..", "...", "..P"}, true, "UL"},
    SolveCase{"CubesPushingClearsALineAtOnce", {"Pcc", "..."}, true, "R"},
    SolveCase{"WithoutPushingTheLineIsTakenFromBehind", {"Pcc", "..."}, false, "DRUL"},
    SolveCase{"CubeBeyondAHoleIsOutOfReach", {"P. c", ".. ."}, true, "-"},
    SolveCase{"NoCubesNeverCompletes", {"P.", ".."}, true, "-"},
    SolveCase{"TwoCubesTwoSides", {"c.P.c", "....."}, true, "LR"}
), [](const ::testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SolverTest, CountsTheStartWhenNothingIsToBeSolved)
{
    // The starting state is itself counted, even when there is no cube to clear.
    EXPECT_EQ(SolvePicture({"P.", ".."}, true).states, 1u);
}

TEST(SolverTest, StopsAtTheStateLimit)
{
    const std::vector<std::string> picture{"c.c.", ".c.P", "c..c", ".c.."};
    const auto full = SolvePicture(picture, false);
    ASSERT_EQ(full.outcome, SolveOutcome::Solved);
    // The unlimited search has to need more than 10 states, or the limit of 10 below would never
    // be reached.
    ASSERT_GT(full.states, 10u);

    const auto limited = SolvePicture(picture, false, 10);
    EXPECT_EQ(limited.outcome, SolveOutcome::LimitReached);
    EXPECT_EQ(limited.states, 10u);
    // Stopping early yields no partial sequence.
    EXPECT_TRUE(limited.swipes.empty());
}

TEST(SolverTest, BigBoardsGetFewerPositions)
{
    const auto small = Tools::Board(Tools::BoardLayout({8, 8}, std::vector<int32_t>(64, 1)), true);
    const auto big = Tools::Board(Tools::BoardLayout({256, 256}, std::vector<int32_t>(65536, 1)), true);
    EXPECT_EQ(Tools::SearchStateLimit(small), Tools::kSearchStateLimit);
    // The limit shrinks as the board grows. The two bounds leave room for tuning: anything between
    // 10,000 and 40,000 passes for 65,536 cells.
    EXPECT_LT(Tools::SearchStateLimit(big), 40'000u);
    EXPECT_GT(Tools::SearchStateLimit(big), 10'000u);
}

// The search agrees with trying every swipe sequence on small random boards, with and without
// cubes pushing, and its solutions clear the board when played.
TEST(SolverTest, AgreesWithBruteForceOnRandomBoards)
{
    // The standard fixes the output of mt19937 for a given seed, so the same boards appear on
    // every platform. Taking remainders keeps that true, which the standard distributions would
    // not guarantee.
    std::mt19937 random(20261223);
    constexpr int kDepth = 6;
    int solvedCount = 0;
    for (int round = 0; round < 60; ++round) {
        const int32_t width = 3 + static_cast<int32_t>(random() % 2);
        const int32_t height = 3;
        std::vector<int32_t> codes(static_cast<size_t>(width * height), Tools::kFloorCode);
        for (auto& code : codes) {
            // Of the eight rolls, 0 makes an empty cell, 1 and 2 a cube, and 3 to 7 floor.
            const auto roll = random() % 8;
            code = roll == 0 ? Tools::kEmptyCode : roll < 3 ? Tools::kCubeCode : Tools::kFloorCode;
        }
        // Placed last, over whatever the cell held, so there is exactly one player. This can
        // overwrite the only cube.
        codes[random() % codes.size()] = Tools::kPlayerCode;
        const Tools::BoardLayout layout({width, height}, codes);
        const auto start = Tools::PuzzleState::FromLayout(layout);
        for (bool cubesPush : {true, false}) {
            const Tools::Board board(layout, cubesPush);
            const auto solution = Tools::Solve(board, start);
            // With no cubes the brute force would answer 0 at once, while the solver calls such a
            // board unsolvable, so the expected result is set to none.
            const auto brute = start.cubes.empty() ? std::nullopt : ShortestByBruteForce(board, start, kDepth);
            // A solution of 7 or more swipes takes the other branch, where the brute force must
            // have found nothing within 6.
            if (solution.outcome == SolveOutcome::Solved && solution.swipes.size() <= kDepth) {
                ++solvedCount;
                EXPECT_EQ(brute, solution.swipes.size()) << "round " << round;
                EXPECT_TRUE(Clears(layout, cubesPush, solution.swipes)) << "round " << round;
            } else {
                EXPECT_FALSE(brute.has_value()) << "round " << round;
            }
        }
    }
    // Keeps the comparison from passing emptily: of the 120 searches, more than 20 must have been
    // solved within the depth.
    EXPECT_GT(solvedCount, 20);
}

}  // namespace

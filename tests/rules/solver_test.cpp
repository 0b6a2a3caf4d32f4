/*
 * Checks that Rules::Solve finds shortest solutions, reports unsolvable levels and stops at its
 * state limit. Fixed pictures pin the exact letters of a solution, and seeded random boards are
 * compared with a recursive search over swipe sequences up to a fixed depth. Solutions are also
 * replayed through Rules::ApplySwipe by Clears, so a right length with wrong swipes still fails.
 * Both cube rules, pushing and not pushing, are covered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/solver.h"
#include "tests/common/layout_picture.h"

namespace {

using Rules::SolveOutcome;
using Settings::Levels::CellCode;
using Testing::LayoutPicture;

Rules::Solution SolvePicture(const std::vector<std::string>& rows, bool cubesPush) {
    const auto layout = LayoutPicture(rows);
    return Rules::Solve(Rules::Board(layout, cubesPush), Rules::Position::FromLayout(layout));
}

// Passes a state limit of its own; the overload above leaves Solve to its default.
Rules::Solution SolvePicture(const std::vector<std::string>& rows, bool cubesPush, size_t limit) {
    const auto layout = LayoutPicture(rows);
    return Rules::Solve(Rules::Board(layout, cubesPush), Rules::Position::FromLayout(layout), limit);
}

// Plays the swipes with the rules and tells whether the last swipe made the last cube fall.
bool Clears(const Rules::BoardLayout& layout, bool cubesPush, const std::vector<Rules::Swipe>& swipes) {
    const Rules::Board board(layout, cubesPush);
    auto state = Rules::Position::FromLayout(layout);
    for (Rules::Swipe swipe : swipes) {
        // Swipes left over after the last cube fell make the solution too long, so they count as a
        // failure, as does a swipe that moves nothing.
        if (state.cubes.empty()) return false;
        auto result = Rules::ApplySwipe(board, state, swipe);
        if (result.steps == 0) return false;
        state = result.state;
    }
    return state.cubes.empty();
}

// The shortest clearing length by trying every swipe sequence up to `depth`.
std::optional<size_t> ShortestByBruteForce(const Rules::Board& board, const Rules::Position& state, int depth) {
    // Tested before the depth, so a board cleared by the very last allowed swipe still counts. A
    // start without cubes gives 0 here, while the solver calls it unsolvable, so callers must
    // handle that case themselves.
    if (state.cubes.empty()) return 0;
    if (depth == 0) return std::nullopt;
    std::optional<size_t> best;
    for (Rules::Swipe swipe : Rules::kSwipes) {
        auto result = Rules::ApplySwipe(board, state, swipe);
        if (result.steps == 0) continue;
        // The rest of the path is one swipe shorter than the path from here, hence the + 1 on both
        // sides of the choice.
        if (auto rest = ShortestByBruteForce(board, result.state, depth - 1); rest && (!best || *rest + 1 < *best)) {
            best = *rest + 1;
        }
    }
    return best;
}

struct SolveCase {
    const char* name;
    std::vector<std::string> picture;
    bool cubesPush;
    // For "Pcc" without pushing, "DRUL" goes down, right along the lower row, up to knock off the
    // far cube, then left to carry the near one over the left edge.
    std::string solution;  // "-" for none
};

void PrintTo(const SolveCase& c, std::ostream* out) { *out << c.name; }

class SolverShortest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverShortest, FindsTheShortestSolution) {
    const SolveCase& c = GetParam();
    const auto solution = SolvePicture(c.picture, c.cubesPush);
    if (c.solution == "-") {
        EXPECT_EQ(solution.outcome, SolveOutcome::Unsolvable);
        EXPECT_TRUE(solution.swipes.empty());
    } else {
        ASSERT_EQ(solution.outcome, SolveOutcome::Solved);
        // Ties matter, since the letters are compared exactly: in TwoCubesTwoSides "RL" is just as
        // short, yet "LR" is expected. A change in the order swipes are tried can break this
        // without making solutions longer.
        EXPECT_EQ(Rules::Letters(solution.swipes), c.solution);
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

TEST(SolverTest, CountsTheStartWhenNothingIsToBeSolved) { EXPECT_EQ(SolvePicture({"P.", ".."}, true).states, 1u); }

TEST(SolverTest, StopsAtTheStateLimit) {
    const std::vector<std::string> picture{"c.c.", ".c.P", "c..c", ".c.."};
    const auto full = SolvePicture(picture, false);
    ASSERT_EQ(full.outcome, SolveOutcome::Solved);
    // The limit of 10 below has an effect only if the full search needs more states than that.
    ASSERT_GT(full.states, 10u);

    const auto limited = SolvePicture(picture, false, 10);
    EXPECT_EQ(limited.outcome, SolveOutcome::LimitReached);
    EXPECT_EQ(limited.states, 10u);
    EXPECT_TRUE(limited.swipes.empty());
}

TEST(SolverTest, BigBoardsGetFewerPositions) {
    // These boards are floor throughout, with no player or cubes, because only the limit derived
    // from the board is asked for and no search runs.
    const auto small = Rules::Board(Rules::BoardLayout({8, 8}, std::vector<int32_t>(64, 1)), true);
    const auto big = Rules::Board(Rules::BoardLayout({256, 256}, std::vector<int32_t>(65536, 1)), true);
    EXPECT_EQ(Rules::SearchStateLimit(small), Rules::kSearchStateLimit);
    EXPECT_LT(Rules::SearchStateLimit(big), 40'000u);
    EXPECT_GT(Rules::SearchStateLimit(big), 10'000u);
}

// The search agrees with trying every swipe sequence on small random boards, with and without
// cubes pushing, and its solutions clear the board when played.
TEST(SolverTest, AgreesWithBruteForceOnRandomBoards) {
    std::mt19937 random(20261223);
    constexpr int kDepth = 6;
    int solvedCount = 0;
    for (int round = 0; round < 60; ++round) {
        const int32_t width = 3 + static_cast<int32_t>(random() % 2);
        const int32_t height = 3;
        std::vector<int32_t> codes(static_cast<size_t>(width * height), CellCode::Floor);
        for (auto& code : codes) {
            const auto roll = random() % 8;
            // Of eight rolls, 0 makes a hole, 1 and 2 a cube, and 3 to 7 floor.
            code = roll == 0 ? CellCode::Empty : roll < 3 ? CellCode::Cube : CellCode::Floor;
        }
        codes[random() % codes.size()] = CellCode::Player;
        const Rules::BoardLayout layout({width, height}, codes);
        const auto start = Rules::Position::FromLayout(layout);
        for (bool cubesPush : {true, false}) {
            const Rules::Board board(layout, cubesPush);
            const auto solution = Rules::Solve(board, start);
            // Without cubes the brute force would answer 0 swipes, which would clash with the
            // solver's verdict, so it is not asked.
            const auto brute = start.cubes.empty() ? std::nullopt : ShortestByBruteForce(board, start, kDepth);
            // Brute force sees no further than kDepth, so a solution of seven or more swipes
            // belongs in the other branch, where it must have found nothing.
            if (solution.outcome == SolveOutcome::Solved && solution.swipes.size() <= kDepth) {
                ++solvedCount;
                EXPECT_EQ(brute, solution.swipes.size()) << "round " << round;
                EXPECT_TRUE(Clears(layout, cubesPush, solution.swipes)) << "round " << round;
            } else {
                EXPECT_FALSE(brute.has_value()) << "round " << round;
            }
        }
    }
    // Makes sure that enough of the 120 runs compared real solutions, not just two searches
    // finding nothing.
    EXPECT_GT(solvedCount, 20);
}

}  // namespace

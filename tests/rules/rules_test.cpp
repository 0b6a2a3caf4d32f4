/*
 * Checks the rules of a single swipe and the types they rest on: the layout codes, the board's
 * floor test and the conversions between swipes, letters and directions. Most swipe cases are
 * pictures of the board before and after, turned into positions by LayoutPicture and compared with
 * what Rules::ApplySwipe returns. Cells are (i, j), with i the column and j the row counted from
 * the top, and stored codes run column by column. Bad positions and layouts must throw
 * std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/swipe.h"
#include "settings/levels/levels_settings.h"
#include "tests/common/layout_picture.h"

namespace {

using Engine::Int2;
using Rules::Swipe;
using Testing::LayoutPicture;

struct SwipeCase {
    const char* name;
    std::vector<std::string> before;
    bool cubesPush;
    Swipe swipe;
    std::vector<std::string> after;  // the same board with the pieces where they end
    // One entry per fallen cube, giving the cell it fell at, which may lie outside the grid. In
    // "P.c" the block takes 2 steps to the last cell and the cube goes over the edge at (3, 0).
    // Two cubes pushed off together give the same cell twice.
    std::vector<Int2> fallen;
    // Cells the block moved; 0 means that the swipe changed nothing.
    int32_t steps;
};

void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class SwipeRules : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeRules, EndsWhereTheGameEnds) {
    const SwipeCase& c = GetParam();
    const Rules::BoardLayout layout = LayoutPicture(c.before);
    const Rules::Board board(layout, c.cubesPush);

    const Rules::SwipeResult result = Rules::ApplySwipe(board, Rules::Position::FromLayout(layout), c.swipe);

    // The picture after the swipe shows only the cubes still on the board. Without pushing,
    // "Pc.c." ends as ".Pcc." after 1 step, because the carried cube then stands against another.
    // With pushing, both cubes go over the edge and the block takes 4 steps.
    EXPECT_EQ(result.state, Rules::Position::FromLayout(LayoutPicture(c.after)));
    EXPECT_EQ(result.fallen, c.fallen);
    EXPECT_EQ(result.steps, c.steps);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SwipeRules, ::testing::Values(
    SwipeCase{"SlidesToTheEdge", {".P..."}, true, Swipe::Right, {"....P"}, {}, 3},
    SwipeCase{"AgainstTheEdgeChangesNothing", {"..P"}, true, Swipe::Right, {"..P"}, {}, 0},
    SwipeCase{"StopsBeforeAHole", {"P.. ."}, true, Swipe::Right, {"..P ."}, {}, 2},
    SwipeCase{"HoleNextChangesNothing", {"P ."}, true, Swipe::Right, {"P ."}, {}, 0},
    SwipeCase{"CubePushedOffTheEdge", {"P.c"}, true, Swipe::Right, {"..P"}, {{3, 0}}, 2},
    SwipeCase{"CubePushedIntoAHole", {"Pc ."}, true, Swipe::Right, {".P ."}, {{2, 0}}, 1},
    SwipeCase{"CubeCarriedAcrossTheBoard", {"Pc..."}, false, Swipe::Right, {"....P"}, {{5, 0}}, 4},
    SwipeCase{"CubeRunsAheadIntoAHoleFurtherOn", {".Pc. "}, true, Swipe::Right, {"...P "}, {{4, 0}}, 2},
    SwipeCase{"LineOfCubesPushes", {"Pcc."}, true, Swipe::Right, {"...P"}, {{4, 0}, {4, 0}}, 3},
    SwipeCase{"LineOfCubesWithoutPushingChangesNothing", {"Pcc."}, false, Swipe::Right, {"Pcc."}, {}, 0},
    SwipeCase{"CubeStopsBehindAnotherWithoutPushing", {"Pc.c."}, false, Swipe::Right, {".Pcc."}, {}, 1},
    SwipeCase{"CubeCatchesUpWithAnotherAndBothGo", {"Pc.c."}, true, Swipe::Right, {"....P"}, {{5, 0}, {5, 0}}, 4},
    SwipeCase{"LineOfCubesIntoAHole", {"Pcc ."}, true, Swipe::Right, {"..P ."}, {{3, 0}, {3, 0}}, 2},
    SwipeCase{"UpIsTowardsTheTopRow", {".", "c", ".", "P"}, true, Swipe::Up, {"P", ".", ".", "."}, {{0, -1}}, 3},
    SwipeCase{"DownIsTowardsTheBottomRow", {"P", ".", "c"}, true, Swipe::Down, {".", ".", "P"}, {{0, 3}}, 2},
    SwipeCase{"LeftIsTowardsTheFirstColumn", {"c.P"}, true, Swipe::Left, {"P.."}, {{-1, 0}}, 2},
    SwipeCase{"OtherCubesStayPut", {"P.c", "c.."}, true, Swipe::Right, {"..P", "c.."}, {{3, 0}}, 2}
), [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SwipeRulesState, RefusesPositionsTheGameCannotShow) {
    const auto layout = LayoutPicture({"P. ", "c.."});
    const Rules::Board board(layout, true);
    const std::vector<Rules::Position> broken{
        {{2, 0}, {}},                // player in a hole
        {{5, 0}, {}},                // player off the grid
        {{0, 0}, {{0, 0}}},          // cube under the player
        {{0, 0}, {{1, 1}, {1, 1}}},  // two cubes on one cell
        {{0, 0}, {{2, 0}}},          // cube in a hole
    };
    for (const auto& state : broken) {
        // A broken position must throw, not come back with zero steps, which would look like a
        // legal swipe against an edge.
        EXPECT_THROW(Rules::ApplySwipe(board, state, Swipe::Right), std::invalid_argument);
    }
}

TEST(BoardLayoutTest, PlayerStartIsTheFirstPlayerCellInGridOrder) {
    // Two player cells: (0, 1) comes before (1, 0) because i is the outer index.
    const Rules::BoardLayout layout({2, 2}, {1, 3, 3, 1});
    EXPECT_EQ(layout.PlayerStart(), (Int2{0, 1}));
    EXPECT_EQ(layout.Code({1, 0}), 3);
    // Code 7 is floor and no cell holds 3, so the start is empty instead of falling back to some
    // cell.
    EXPECT_FALSE(Rules::BoardLayout({2, 2}, {1, 1, 2, 7}).PlayerStart().has_value());
}

TEST(BoardLayoutTest, RefusesCodesThatDoNotFitTheSize) {
    EXPECT_THROW(Rules::BoardLayout({2, 3}, {1, 1, 1}), std::invalid_argument);
    // Zero codes do match 0 x 3 cells, so the count alone would let this through; the side itself
    // has to be refused.
    EXPECT_THROW(Rules::BoardLayout({0, 3}, {}), std::invalid_argument);
}

TEST(BoardLayoutTest, ReadsALevelListLayoutAsTheGameBuildsIt) {
    // A side of 1 is raised to 2; six stored codes then fill a 2 x 3 grid, column by column.
    const Settings::Levels::LevelSetting narrow({1, 3}, {3, 1, 2, 1, 0, 1});
    const auto layout = Rules::BoardLayout::FromLevelSetting(narrow);
    EXPECT_EQ(layout.Size(), (Int2{2, 3}));
    // Cell (i, j) is stored at i * 3 + j, so (0, 2) reads index 2, which holds 2, and (1, 1) reads
    // index 4, which holds 0.
    EXPECT_EQ(layout.Code({0, 2}), 2);
    EXPECT_EQ(layout.Code({1, 1}), 0);
    // A setting already rebuilt by its list must give the same layout as the raw one, so raising
    // the sides a second time changes nothing.
    EXPECT_EQ(layout,
              Rules::BoardLayout::FromLevelSetting(Settings::Levels::LevelsSettings({narrow}).LevelSettings()[0]));

    // Caught by hand because the message is checked too, not just the exception type.
    try {
        Rules::BoardLayout::FromLevelSetting(Settings::Levels::LevelSetting({2, 2}, {1, 1, 1, 1}));
        FAIL() << "a layout without a player start was read";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "no cell holds the player start (code 3)");
    }
}

TEST(SwipeTest, EachSwipeHasOneLetterAndMovesTheBlockTheWayTheScreenShows) {
    for (const Swipe swipe : Rules::kSwipes) {
        const char letter = Rules::Letter(swipe);
        const Int2 grid = Rules::GridDirection(swipe);
        const Engine::Vec2 screen = Rules::ScreenDirection(swipe);
        EXPECT_EQ(Rules::SwipeFromLetter(letter), swipe) << letter;
        EXPECT_EQ(Rules::SwipeAlong(grid), swipe) << letter;
        // Screen right is grid i up; screen up is grid j down (row 0 is at the top).
        EXPECT_EQ(screen, Engine::Vec2(static_cast<float>(grid.x), static_cast<float>(-grid.y))) << letter;
    }
    // Pins the order of kSwipes, which decides the swipe that brute-force codes in the difficulty
    // tests stand for.
    EXPECT_EQ(Rules::Letters(std::vector<Swipe>(Rules::kSwipes.begin(), Rules::kSwipes.end())), "UDLR");
    EXPECT_EQ(Rules::SwipeFromLetter('u'), std::nullopt);
    // One unknown letter voids the whole string; the valid swipes before it are not returned.
    EXPECT_EQ(Rules::SwipesFromLetters("UDX"), std::nullopt);
    // Only a step of exactly one cell along one axis names a swipe, so standing still, a diagonal
    // and a step of two are refused.
    for (const Int2 offset : {Int2{0, 0}, Int2{1, 1}, Int2{0, 2}}) {
        EXPECT_EQ(Rules::SwipeAlong(offset), std::nullopt) << offset.x << ", " << offset.y;
    }
}

TEST(BoardTest, EveryNonzeroCodeIsFloor) {
    const Rules::Board board(Rules::BoardLayout({2, 2}, {0, 7, -1, 3}), true);
    EXPECT_FALSE(board.IsFloor(Int2{0, 0}));
    EXPECT_TRUE(board.IsFloor(Int2{0, 1}));
    EXPECT_TRUE(board.IsFloor(Int2{1, 0}));
    // A cell outside the grid is simply not floor, so a caller may ask about the cell past an edge
    // without a bounds check.
    EXPECT_FALSE(board.IsFloor(Int2{2, 0}));
}

}  // namespace

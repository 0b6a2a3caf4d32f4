// The animated movement, played through swipes, against the plan of the rules model it plays, on
// random boards with holes and many cubes: where every piece ends, which cubes are pushed at each
// step in which order (as the movement announces their moves), which fall in which order, how many
// cells the block slides; and the run as undo records it, from the moves the movement announces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "game/move_history.h"
#include "level_test.h"
#include "rules/board.h"
#include "rules/board_layout.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/swipe.h"

namespace Testing {
namespace {

using Engine::Int2;

std::vector<Int2> Sorted(std::vector<Int2> cells) {
    std::sort(cells.begin(), cells.end(), Rules::GridOrderLess);
    return cells;
}

// A board of 3..6 x 3..6 cells: about one hole in seven, one cube in four, one player start.
std::pair<Int2, std::vector<int32_t>> RandomLayout(std::mt19937& random) {
    std::uniform_int_distribution<int32_t> side(3, 6);
    const Int2 size{side(random), side(random)};
    std::vector<int32_t> codes(static_cast<size_t>(size.x * size.y));
    std::uniform_int_distribution<int32_t> roll(0, 27);
    for (int32_t& code : codes) {
        const int32_t r = roll(random);
        code = r < 4 ? 0 : (r < 11 ? 2 : 1);
    }
    std::uniform_int_distribution<size_t> cell(0, codes.size() - 1);
    codes[cell(random)] = 3;
    return {size, codes};
}

class RulesCrossCheckTest : public LevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RulesCrossCheckTest, SwipesEndWhereTheRulesModelSays) {
    settings.canMoveAnotherPart = GetParam();
    std::mt19937 random(GetParam() ? 7u : 11u);
    std::uniform_int_distribution<size_t> pick(0, 3);
    int32_t falls = 0;
    for (int board = 0; board < 16; ++board) {
        const auto [size, codes] = RandomLayout(random);
        const Rules::BoardLayout layout(size, codes);
        const Rules::Board rulesBoard(layout, settings.canMoveAnotherPart);
        Rules::Position expected = Rules::Position::FromLayout(layout);

        level.reset();
        Game::LevelController::BuildResult built = TryBuild(LevelFromCodes(size, codes));
        ASSERT_TRUE(built) << built.error;
        level = std::move(built.level);
        Game::MoveHistory history(LevelFromCodes(size, codes), settings.canMoveAnotherPart);
        std::vector<Int2> pushed;
        std::vector<Int2> fell;
        level->MovementRules().MoveStarted().Subscribe([&](Game::FieldPart& part, Int2 direction) {
            if (&part == &level->PlayerBlock()) {
                history.Record(*Rules::SwipeAlong(direction));
                // A refused swipe is tried again while the same drag goes on: each try from the start.
                pushed.clear();
            } else {
                pushed.push_back(part.PositionOnGrid());
            }
        });
        level->MovementRules().PartMovedOutsideField().Subscribe(
            [&](Game::FieldPart& part) { fell.push_back(part.PositionOnGrid()); });

        std::string played;
        for (int k = 0; k < 24 && !expected.cubes.empty(); ++k) {
            const Rules::Swipe swipe = Rules::kSwipes[pick(random)];
            played += Rules::Letter(swipe);
            const Rules::SwipePlan plan = Rules::PlanSwipe(rulesBoard, expected, swipe);
            std::vector<Int2> planned;
            for (const Rules::SwipePlan::Step& step : plan.steps) {
                planned.insert(planned.end(), step.pushed.begin(), step.pushed.end());
            }
            if (plan.refusedPush) planned.push_back(*plan.refusedPush);
            const Rules::SwipeResult result = Rules::ApplySwipe(rulesBoard, expected, swipe);
            const Int2 from = PlayerCell();
            pushed.clear();
            fell.clear();
            Swipe(Rules::ScreenDirection(swipe));
            const Int2 slid = PlayerCell() - from;
            EXPECT_EQ(static_cast<int32_t>(plan.steps.size()), std::abs(slid.x) + std::abs(slid.y))
                << "board " << board << " after " << played;
            EXPECT_EQ(result.steps, static_cast<int32_t>(plan.steps.size()));
            EXPECT_EQ(planned, pushed) << "board " << board << " after " << played;
            EXPECT_EQ(result.fallen, fell) << "board " << board << " after " << played;
            expected = result.state;
            ASSERT_EQ(expected.player, PlayerCell()) << "board " << board << " after " << played;
            ASSERT_EQ(expected.cubes, Sorted(CubeCells())) << "board " << board << " after " << played;
            ASSERT_EQ(expected, history.Current()) << "board " << board << " after " << played;
        }
        EXPECT_EQ(static_cast<int32_t>(expected.cubes.size()), level->CurrentCubesCount());
        falls += level->InitialCubesCount() - level->CurrentCubesCount();
    }
    // The boards are busy enough to say something.
    EXPECT_GE(falls, 20);
}

INSTANTIATE_TEST_SUITE_P(CubesPushOrNot, RulesCrossCheckTest, ::testing::Bool());

}  // namespace
}  // namespace Testing

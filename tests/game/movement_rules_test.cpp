// The movement rules, played through swipes on small boards (pointer, drag handling, rules, tweens
// and falls), plus the requests that only code makes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "level_test.h"
#include "rules/board.h"
#include "rules/board_layout.h"
#include "utilities/reference.h"

namespace Testing {
namespace {

using Engine::Int2;
using Cells = std::vector<Int2>;

class MovementRulesTest : public LevelTest {
protected:
    // Records every piece reported off the board, by its cell at the time.
    void RecordFalls() {
        level->MovementRules().PartMovedOutsideField().Subscribe(
            [this](Game::FieldPart& part) { fallen.push_back(part.PositionOnGrid()); });
    }

    Game::FieldPart& Cube(size_t k) const { return *level->Cubes()[k]; }

    Cells fallen;
};

TEST_F(MovementRulesTest, TheBlockSlidesUntilTheEdgeOfTheBoard) {
    Build({".P...", "....."});
    Swipe(Right);
    EXPECT_EQ((Int2{4, 0}), PlayerCell());
    // It ends exactly on the cell, at its own height.
    bool outside = true;
    const Engine::Vec3 cell = level->Field().GetGridPosition(4, 0, outside);
    EXPECT_EQ(cell.x, level->PlayerBlock().Position().x);
    EXPECT_EQ(cell.z, level->PlayerBlock().Position().z);
    EXPECT_FLOAT_EQ(0.9f, level->PlayerBlock().Position().y);
}

TEST_F(MovementRulesTest, ASlideTakesOneTweenPerCell) {
    settings.accelerationTime = 0;  // full speed at once: 8 cells per second
    Build({".P...", "....."});
    gestures->Press(PointerGestures::ScreenCentre());
    gestures->MoveTo(PointerGestures::ScreenCentre() + Engine::Vec2(0.25f * 160, 0));
    // The block takes each cell at the start of its step: note the frames at which it does.
    std::vector<int> stepFrames{0};
    int frame = 0;
    while (level->MovementRules().IsMoving(level->PlayerBlock()) && frame < 100) {
        const int32_t cell = PlayerCell().x;
        gestures->MoveTo(gestures->Position());
        ++frame;
        if (PlayerCell().x != cell) stepFrames.push_back(frame);
    }
    EXPECT_EQ((Int2{4, 0}), PlayerCell());
    ASSERT_EQ(3u, stepFrames.size());
    // A cell of 1/8 s is 8 frames of 1/64 s: the tween's time is used up in its eighth step and
    // it snaps to the cell one frame later, where the next step starts.
    EXPECT_EQ(8, stepFrames[2] - stepFrames[1]);
    EXPECT_EQ(stepFrames[2] + 8, frame);
}

TEST_F(MovementRulesTest, ASwipeOffTheEdgeIsRefusedAtOnceWithItsCallbackAlreadyRun) {
    Build({"P..", "..."});
    bool called = false;
    const bool moving =
        level->MovementRules().MovePartContinuously(level->PlayerBlock(), {-1, 0}, 8, [&called] { called = true; });
    EXPECT_FALSE(moving);
    EXPECT_TRUE(called);
    EXPECT_FALSE(level->MovementRules().IsMoving(level->PlayerBlock()));

    Swipe(Up);
    EXPECT_EQ((Int2{0, 0}), PlayerCell());
}

TEST_F(MovementRulesTest, ACubePushedOffTheEdgeIsReportedAndTheBlockStopsOnTheLastCell) {
    Build({"P.c", "..."});
    RecordFalls();
    Swipe(Right);
    EXPECT_EQ((Int2{2, 0}), PlayerCell());
    EXPECT_EQ((Cells{{3, 0}}), fallen);
    EXPECT_FALSE(level->MovementRules().IsMovable(Cube(0)));
}

TEST_F(MovementRulesTest, ACubePushedIntoAHoleIsReportedAndTheBlockStopsInFrontOfIt) {
    Build({"Pc .", "...."});
    RecordFalls();
    Swipe(Right);
    EXPECT_EQ((Int2{1, 0}), PlayerCell());
    EXPECT_EQ((Cells{{2, 0}}), fallen);
    // The block never enters a hole.
    Swipe(Right);
    EXPECT_EQ((Int2{1, 0}), PlayerCell());
}

TEST_F(MovementRulesTest, CubesThatPushMoveInLockstepAheadOfTheBlock) {
    settings.canMoveAnotherPart = true;
    Build({"Pcc..", "....."});
    RecordFalls();
    gestures->Swipe(Right);
    // Until the first falls, block and cubes stand one cell apart, logically and in the world.
    int sampled = 0;
    for (int i = 0; i < 512 && Busy(); ++i) {
        Frame();
        if (!level->MovementRules().IsMovable(Cube(1))) break;
        ++sampled;
        const float block = level->PlayerBlock().Position().x;
        ASSERT_NEAR(1, Cube(0).Position().x - block, 1e-4f);
        ASSERT_NEAR(1, Cube(1).Position().x - Cube(0).Position().x, 1e-4f);
        ASSERT_EQ(1, Cube(0).PositionOnGrid().x - PlayerCell().x);
    }
    // Three cells of pushing at 1/8 s each, at least.
    EXPECT_GE(sampled, 20);
    Settle();
    EXPECT_EQ((Int2{4, 0}), PlayerCell());
    EXPECT_EQ((Cells{{5, 0}, {5, 0}}), fallen);
    EXPECT_TRUE(CubeCells().empty());
}

TEST_F(MovementRulesTest, CubesThatDoNotPushStopTheBlockInFrontOfTwoInARow) {
    settings.canMoveAnotherPart = false;
    Build({"Pcc..", "....."});
    bool called = false;
    EXPECT_FALSE(
        level->MovementRules().MovePartContinuously(level->PlayerBlock(), {1, 0}, 8, [&called] { called = true; }));
    EXPECT_TRUE(called);
    Swipe(Right);
    EXPECT_EQ((Int2{0, 0}), PlayerCell());
    EXPECT_EQ((Cells{{1, 0}, {2, 0}}), CubeCells());

    // A single cube is still pushed, and stops the block when it meets the next one.
    Build({"Pc.c.", "....."});
    Swipe(Right);
    EXPECT_EQ((Int2{1, 0}), PlayerCell());
    EXPECT_EQ((Cells{{2, 0}, {3, 0}}), CubeCells());
}

TEST_F(MovementRulesTest, ANewMoveOfAMovingPieceEndsTheRunningOneFirst) {
    Build({"P...", "....", "...."});
    Game::FieldPartsMovementController& rules = level->MovementRules();
    std::vector<std::string> events;
    ASSERT_TRUE(
        rules.MovePartContinuously(level->PlayerBlock(), {1, 0}, 8, [&events] { events.push_back("right ended"); }));
    Frames(3);
    events.push_back("down asked");
    const bool moving =
        rules.MovePartContinuously(level->PlayerBlock(), {0, 1}, 8, [&events] { events.push_back("down ended"); });
    events.push_back("down started");
    EXPECT_TRUE(moving);
    EXPECT_EQ((std::vector<std::string>{"down asked", "right ended", "down started"}), events);
    Settle();
    EXPECT_EQ((std::vector<std::string>{"down asked", "right ended", "down started", "down ended"}), events);
    // The first step of the right move had claimed (1, 0); the down move goes on from there.
    EXPECT_EQ((Int2{1, 2}), PlayerCell());
}

TEST_F(MovementRulesTest, APieceThatLeftTheBoardCannotBeMovedAgain) {
    Build({"P.c", "..."});
    Swipe(Right);
    ASSERT_FALSE(level->MovementRules().IsMovable(Cube(0)));
    Engine::LogCapture log;
    bool called = false;
    EXPECT_FALSE(level->MovementRules().MovePart(Cube(0), {-1, 0}, 8, [&called] { called = true; }));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "No such part found!"));
    EXPECT_FALSE(called);
}

TEST_F(MovementRulesTest, AStepHeldAtMultiplierZeroAlreadyOccupiesItsCell) {
    Build({"P.c.", "...."});
    Game::FieldPartsMovementController& rules = level->MovementRules();
    auto multiplier = std::make_shared<Utilities::Reference<float>>(0.0f);
    const Engine::Vec3 start = Cube(0).Position();
    ASSERT_TRUE(rules.MovePart(Cube(0), {-1, 0}, 8, multiplier));
    EXPECT_EQ((Int2{1, 0}), Cube(0).PositionOnGrid());
    Frames(10);
    EXPECT_EQ(start, Cube(0).Position());
    // The block already meets the cube at (1, 0) and pushes it back, at its own pace.
    ASSERT_TRUE(rules.MovePart(level->PlayerBlock(), {1, 0}, 8));
    EXPECT_EQ((Int2{2, 0}), Cube(0).PositionOnGrid());
    Settle();
    EXPECT_EQ((Int2{1, 0}), PlayerCell());
    EXPECT_EQ((Cells{{2, 0}}), CubeCells());
}

TEST_F(MovementRulesTest, AOnceMoveUsesItsOffsetUnchanged) {
    Build({"P...", "....", "...."});
    ASSERT_TRUE(level->MovementRules().MovePart(level->PlayerBlock(), {2, 1}, 8));
    EXPECT_EQ((Int2{2, 1}), PlayerCell());
    Settle();
    EXPECT_EQ((Int2{2, 1}), PlayerCell());
    // A zero offset is refused.
    EXPECT_FALSE(level->MovementRules().MovePart(level->PlayerBlock(), {0, 0}, 8));
}

// A move as the movement rules announce it, with the piece's cell at that time.
struct Started {
    const Game::FieldPart* part;
    Int2 direction;
    Int2 cellThen;
    bool operator==(const Started&) const = default;
};

void PrintTo(const Started& s, std::ostream* out) {
    *out << s.part->Name() << " along " << s.direction << " from " << s.cellThen;
}

TEST_F(MovementRulesTest, EveryMoveIsAnnouncedWithItsPieceAndDirectionBeforeItsFirstStep) {
    Build({"P.c.", "....", "..c."});
    std::vector<Started> started;
    level->MovementRules().MoveStarted().Subscribe([&started](Game::FieldPart& part, Int2 direction) {
        started.push_back({&part, direction, part.PositionOnGrid()});
    });
    const Game::FieldPart* block = &level->PlayerBlock();
    const Game::FieldPart* cube = &Cube(0);

    Swipe(Right);
    // The block's move, then each push of the cube as the block reaches it; each before its step.
    const std::vector<Started> expected{{block, {1, 0}, {0, 0}}, {cube, {1, 0}, {2, 0}}, {cube, {1, 0}, {3, 0}}};
    EXPECT_EQ(expected, started);
    started.clear();
    EXPECT_FALSE(level->MovementRules().MovePartContinuously(level->PlayerBlock(), {5, 0}, 8));
    EXPECT_EQ((std::vector<Started>{{block, {1, 0}, {3, 0}}}), started) << "a move into the edge is announced too";
    started.clear();
    ASSERT_TRUE(level->MovementRules().MovePart(level->PlayerBlock(), {-2, 1}, 8));
    EXPECT_EQ((std::vector<Started>{{block, {-2, 1}, {3, 0}}}), started) << "a once-move's offset as given";
}

TEST_F(MovementRulesTest, APieceGivenTwiceIsAConstructionError) {
    Build({"P.", ".."});
    Game::FieldPart* player = &level->PlayerBlock();
    const std::vector<Game::FieldPart*> parts{player, player};
    const Rules::Board rules(Rules::BoardLayout({2, 2}, {3, 1, 1, 1}), true);
    EXPECT_THROW(Game::FieldPartsMovementController(level->Field(), rules, *player, parts), std::invalid_argument);
}

}  // namespace
}  // namespace Testing

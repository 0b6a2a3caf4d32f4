// The player block: placement, its trail, and how drags become moves.

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "level_test.h"

namespace Testing {
namespace {

using Engine::Int2;
using Engine::Vec2;

class PlayerTest : public LevelTest {};

TEST_F(PlayerTest, DragsMoveAlongTheNearestGridDirection) {
    struct Case {
        Vec2 drag;
        Int2 direction;
    };
    // Up the screen is towards j - 1 (world +Z), right towards i + 1 (world +X); an exact
    // diagonal goes along j.
    const Case cases[] = {
        {{1, 1}, {0, -1}},  {{1, -1}, {0, 1}}, {{-1, 1}, {0, -1}}, {{-1, -1}, {0, 1}}, {{3, 2}, {1, 0}},
        {{-2, 5}, {0, -1}}, {{1, 0}, {1, 0}},  {{-1, 0}, {-1, 0}}, {{0, 1}, {0, -1}},  {{0, -1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag (" << c.drag.x << ", " << c.drag.y << ")");
        Build({"...", ".P.", "..."});
        Swipe(c.drag);
        EXPECT_EQ((Int2{1 + c.direction.x, 1 + c.direction.y}), PlayerCell());
    }
}

TEST_F(PlayerTest, TheBlockStandsHalfABlockAndHalfACellAboveItsCell) {
    settings.playerSize = 0.8f;
    Build({"..", ".P"});
    const Game::Player::PlayerEntity& block = level->PlayerBlock();
    EXPECT_EQ((Int2{1, 1}), block.PositionOnGrid());
    bool outside = true;
    const Engine::Vec3 cell = level->Field().GetGridPosition(1, 1, outside);
    EXPECT_FLOAT_EQ(cell.y + 0.9f, block.Position().y);
    EXPECT_FLOAT_EQ(cell.x, block.Position().x);
    EXPECT_FLOAT_EQ(cell.z, block.Position().z);
    EXPECT_FLOAT_EQ(0.8f, block.Height());
    EXPECT_FALSE(block.CanMoveOutSizeField());
    EXPECT_TRUE(block.CanMoveAnotherPart());
    EXPECT_EQ(assets.playerMaterial, block.Renderer()->SharedMaterial());
}

TEST_F(PlayerTest, ADragWhileTheBlockMovesIsIgnoredWhateverItsDirection) {
    Build({"P.....", "......", "......"});
    int drags = 0;
    input->Drag().Subscribe([&drags](Vec2) { ++drags; });
    const Vec2 start = PointerGestures::ScreenCentre();
    gestures->Press(start);
    gestures->MoveTo(start + Vec2(0.25f, 0) * 160.0f);
    ASSERT_TRUE(level->MovementRules().IsMoving(level->PlayerBlock()));
    gestures->MoveTo(start + Vec2(0.25f, -1) * 160.0f);
    gestures->MoveTo(start + Vec2(0.25f, -1.5f) * 160.0f);
    EXPECT_EQ(3, drags);
    gestures->Release();
    Settle();
    EXPECT_EQ((Int2{5, 0}), PlayerCell());
}

TEST_F(PlayerTest, ASwipeAgainstTheEdgeEndsAtOnceAndTheDragStartsAgainFromThePointer) {
    Build({"P..", "...", "..."});
    int drags = 0;
    input->Drag().Subscribe([&drags](Vec2) { ++drags; });
    const Vec2 start = PointerGestures::ScreenCentre();
    gestures->Press(start);
    const size_t routines = scene->Routines().LiveRoutines();
    gestures->MoveTo(start + Vec2(0, 0.25f) * 160.0f);
    EXPECT_EQ(1, drags);
    EXPECT_FALSE(level->MovementRules().IsMoving(level->PlayerBlock()));
    // The acceleration ramp of the refused move was stopped in the same call; all that is left is
    // the refused step's wait of one frame.
    EXPECT_EQ(routines + 1, scene->Routines().LiveRoutines());
    // Held still, or moved less than 0.2 inch from where the move ended, nothing more is dragged.
    gestures->MoveTo(gestures->Position());
    EXPECT_EQ(routines, scene->Routines().LiveRoutines());
    gestures->MoveTo(gestures->Position() + Vec2(0, 0.15f) * 160.0f);
    EXPECT_EQ(1, drags);
    gestures->MoveTo(start + Vec2(0, 0.45f) * 160.0f);
    EXPECT_EQ(2, drags);
    gestures->Release();
    EXPECT_EQ((Int2{0, 0}), PlayerCell());
}

TEST_F(PlayerTest, AHeldPointerNeedsANewDragForTheNextMove) {
    Build({"P..", "...", "..."});
    const Vec2 start = PointerGestures::ScreenCentre();
    gestures->Press(start);
    gestures->MoveTo(start + Vec2(0.25f, 0) * 160.0f);
    for (int i = 0; i < 200 && Busy(); ++i) gestures->MoveTo(gestures->Position());
    EXPECT_EQ((Int2{2, 0}), PlayerCell());
    // Still held, now pulled down the screen from where the move ended.
    gestures->MoveTo(gestures->Position() + Vec2(0, -0.25f) * 160.0f);
    for (int i = 0; i < 200 && Busy(); ++i) gestures->MoveTo(gestures->Position());
    EXPECT_EQ((Int2{2, 2}), PlayerCell());
    gestures->Release();
}

TEST_F(PlayerTest, WithoutAccelerationTimeTheBlockStartsAtFullSpeed) {
    settings.accelerationTime = 0;
    Build({"P...", "...."});
    gestures->Swipe(Right);
    // Three cells of 8 frames each at full speed.
    Frames(24);
    EXPECT_EQ((Int2{3, 0}), PlayerCell());
    EXPECT_FALSE(Busy());
    // A ramp takes longer over the same cells.
    settings.accelerationTime = 0.5f;
    Build({"P...", "...."});
    gestures->Swipe(Right);
    Frames(24);
    EXPECT_TRUE(Busy());
}

TEST_F(PlayerTest, TheTrailIsScaledOnceForTheLifeOfTheBlock) {
    settings.playerSize = 0.8f;
    const float width = assets.playerPrefab->GetComponent<Engine::TrailRenderer>()->WidthCurve().Keys().front().value;
    Build({"P.", ".."});
    Game::Player::PlayerEntity* first = &level->PlayerBlock();
    ASSERT_NE(nullptr, first->TrailRenderer());
    EXPECT_NE(assets.playerPrefab->GetComponent<Engine::TrailRenderer>(), first->TrailRenderer());
    const Engine::CurveKey key = first->TrailRenderer()->WidthCurve().Keys().front();
    EXPECT_FLOAT_EQ(width * 0.8f, key.value);
    EXPECT_FLOAT_EQ(-width * 0.8f, key.outTangent);
    EXPECT_FLOAT_EQ(0.8f / 3, key.outWeight);

    Build({".P", ".."});  // the next level reuses the block from the pool
    ASSERT_EQ(first, &level->PlayerBlock());
    EXPECT_FLOAT_EQ(width * 0.8f, level->PlayerBlock().TrailRenderer()->WidthCurve().Keys().front().value);
    // The template keeps its own curve.
    EXPECT_FLOAT_EQ(width,
                    assets.playerPrefab->GetComponent<Engine::TrailRenderer>()->WidthCurve().Keys().front().value);
}

}  // namespace
}  // namespace Testing

// The cubes: where they are made, and how they fall.

#include <gtest/gtest.h>

#include <vector>

#include "engine/log_capture.h"
#include "game/layer.h"
#include "level_test.h"

namespace Testing {
namespace {

using Engine::Int2;

class CubeTest : public LevelTest {
protected:
    // Pushes the cube standing right of the block over the board's right edge and measures its
    // fall from the report to its return to the pool.
    struct Fall {
        float seconds = 0;
        float startHeight = 0;
        float endHeight = 0;
        float heightAfter04 = 0;  // about 0.4 s after the report
    };
    Fall PushOffAndFall() {
        Build({".Pc", "..."});
        Game::Cube::CubeEntity& cube = *level->Cubes()[0];
        Fall fall;
        // Half a cube plus half a cell above the board's height of 0; the fall starts there (and
        // has taken its first step by the time a later subscriber hears of it).
        fall.startHeight = cube.Position().y;
        int64_t reportedAt = -1;
        level->MovementRules().PartMovedOutsideField().Subscribe(
            [&](Game::FieldPart&) { reportedAt = scene->FrameCount(); });
        gestures->Swipe(Right);
        for (int i = 0; i < 2000 && cube.GetSceneObject().ActiveSelf(); ++i) {
            Frame();
            // The fall's first step ran in the report's frame: 26 steps of 1/64 s make 0.406 s.
            if (scene->FrameCount() - reportedAt == 25) fall.heightAfter04 = cube.Position().y;
        }
        fall.seconds = static_cast<float>(scene->FrameCount() - reportedAt) * kFrame;
        fall.endHeight = cube.Position().y;
        return fall;
    }
};

TEST_F(CubeTest, CubesAreMadeOnEveryCubeCellInGridOrder) {
    settings.cubeSize = 0.6f;
    settings.canMoveAnotherPart = false;
    Build({"cc.", "ccP"});
    ASSERT_EQ(4u, level->Cubes().size());
    const Int2 order[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (size_t k = 0; k < 4; ++k) {
        const Game::Cube::CubeEntity& cube = *level->Cubes()[k];
        EXPECT_EQ(order[k], cube.PositionOnGrid());
        bool outside = true;
        const Engine::Vec3 cell = level->Field().GetGridPosition(order[k], outside);
        EXPECT_FLOAT_EQ(cell.y + 0.8f, cube.Position().y);
        EXPECT_FLOAT_EQ(cell.x, cube.Position().x);
        EXPECT_EQ(Engine::Vec3(0.6f), cube.GetTransform().LocalScale());
        EXPECT_EQ(Game::Layer::Cube, cube.GetSceneObject().Layer());
        EXPECT_EQ(assets.cubeMaterial, cube.Renderer()->SharedMaterial());
        EXPECT_TRUE(cube.CanMoveOutSizeField());
        EXPECT_FALSE(cube.CanMoveAnotherPart());
    }
    EXPECT_EQ(4, level->InitialCubesCount());

    Build({"P.", ".."});
    EXPECT_TRUE(level->Cubes().empty());
}

TEST_F(CubeTest, ACubeFallsWithRisingSpeedAndGoesBackToThePool) {
    // Start 2, top 10, gravity 20: the speed reaches the top after 0.4 s and 2.4 units, and the
    // remaining 7.6 units take 0.76 s.
    const Fall fall = PushOffAndFall();
    EXPECT_NEAR(1.16f, fall.seconds, 2 * kFrame);
    EXPECT_NEAR(fall.startHeight - 10, fall.endHeight, 1e-4f);
    EXPECT_NEAR(fall.startHeight - 2.4f - 0.06f, fall.heightAfter04, 0.1f);
    EXPECT_FALSE(level->Cubes()[0]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(1, Utilities::ObjectPool::CurrentObjectsCount());
}

TEST_F(CubeTest, WithoutARiseToMakeACubeFallsAtItsStartSpeed) {
    struct Case {
        Engine::Float2 range;
        float gravity;
        float seconds;  // for the 10 units of a fall of 1 s at the top speed
    };
    const Case cases[] = {
        {{12, 10}, 20, 10.0f / 12},  // starts above the top speed
        {{10, 10}, 20, 1},
        {{5, 10}, 0, 2},   // no gravity
        {{5, 10}, -5, 2},  // gravity below 0: no rise either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.range.x << ".." << c.range.y << ", gravity " << c.gravity);
        settings.cubeFallSpeedRange = c.range;
        settings.gravity = c.gravity;
        const Fall fall = PushOffAndFall();
        EXPECT_NEAR(c.seconds, fall.seconds, 2 * kFrame);
        EXPECT_NEAR(fall.startHeight - 10, fall.endHeight, 1e-4f);
    }
}

TEST_F(CubeTest, DisposingWhileACubeFallsGivesItBackOnce) {
    Build({".Pc", "..."});
    const Game::Cube::CubeEntity* cube = level->Cubes()[0];
    gestures->Swipe(Right);
    for (int i = 0; i < 200 && level->MovementRules().IsMovable(*cube); ++i) Frame();
    ASSERT_FALSE(level->MovementRules().IsMovable(*cube));
    Frames(10);
    ASSERT_TRUE(cube->GetSceneObject().ActiveSelf());  // still falling

    Engine::LogCapture log;
    level->Dispose();
    // Six tiles and six blocks, the board's root, the player and the cube.
    EXPECT_EQ(15, Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_FALSE(cube->GetSceneObject().ActiveSelf());
    Frames(200);
    EXPECT_EQ(15, Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Warning));
}

}  // namespace
}  // namespace Testing

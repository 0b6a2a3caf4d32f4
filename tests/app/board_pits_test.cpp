// Pits in the board's holes, in the whole game: one per hole inside the grid, gone with their
// board, and deep enough to swallow a falling cube without poking out under the board. A hole on
// the board's edge is closed on its outer sides by a wall in the slabs' material, so the board's
// side runs on unbroken instead of showing the pit through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/board_pits.h"
#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "tests/common/game_test.h"
#include "tests/common/level_picture.h"

namespace Testing {
namespace {

class BoardPitsTest : public GameTest {
protected:
    std::vector<Engine::MeshRenderer*> Named(const std::string& name) const {
        std::vector<Engine::MeshRenderer*> found;
        for (Engine::MeshRenderer* r : game->Scene().FindObjectsOfType<Engine::MeshRenderer>()) {
            if (r->GetSceneObject().Name() == name && r->GetSceneObject().ActiveInHierarchy()) found.push_back(r);
        }
        return found;
    }
    std::vector<Engine::MeshRenderer*> Pits() const { return Named("Pit"); }
    std::vector<Engine::MeshRenderer*> Walls() const { return Named("Pit Wall"); }
};

TEST_F(BoardPitsTest, EveryHoleInsideTheGridGetsAPitThatGoesWithItsBoardAndEdgeHolesAreWalledOutside) {
    const std::vector<std::string> holes = {
        ". ..",  // a hole on the far edge
        "Pc .",  // one inside, where R pushes the cube
        " ...",  // and one in the front left corner
    };
    const nlohmann::json noHoles = {{"fieldSize", {{"x", 3}, {"y", 2}}}, {"serializedField", {3, 1, 2, 1, 1, 1}}};
    Start(WriteLevels({{{"fieldSize", {{"x", 4}, {"y", 3}}}, {"serializedField", PictureCodes(holes)}}, noHoles}));
    Frames(2);
    ASSERT_EQ(Pits().size(), 3u);
    const Engine::Box3 board = Manager().Level()->Field().Bounds();
    for (Engine::MeshRenderer* pit : Pits()) {
        const Engine::Box3 box = pit->Bounds();
        EXPECT_NEAR(box.Max().y, board.Max().y, 0.01f) << "its rim at the tiles' top";
        EXPECT_GT(box.Min().y, board.Min().y) << "its floor above the board's bottom";
        EXPECT_GT(box.size.y, 0.8f) << "deep enough to swallow a cube";
        EXPECT_LT(box.size.x, 1.0f) << "inside its cell";
    }

    // The far hole's far side, the corner hole's left and front sides.
    ASSERT_EQ(Walls().size(), 3u);
    const auto& slabMaterial = Manager().Level()->Underlay().front()->Renderer()->SharedMaterial();
    const auto overlap = [](const Engine::Box3& a, const Engine::Box3& b) {
        constexpr float slack = 1e-3f;
        return a.Min().x < b.Max().x - slack && b.Min().x < a.Max().x - slack && a.Min().z < b.Max().z - slack &&
               b.Min().z < a.Max().z - slack;
    };
    int front = 0, left = 0, far = 0;
    for (Engine::MeshRenderer* wall : Walls()) {
        EXPECT_EQ(wall->SharedMaterial(), slabMaterial) << "it continues the slabs' side";
        const Engine::Box3 box = wall->Bounds();
        EXPECT_NEAR(box.Max().y, board.Max().y, 0.01f) << "level with the tiles' top";
        EXPECT_LE(box.Min().y, board.Min().y + 0.01f) << "as deep as the board's side";
        EXPECT_LT(std::min(box.size.x, box.size.z), 0.2f) << "a thin rim seen from above";
        front += std::abs(box.Min().z - board.Min().z) < 0.01f && box.size.x > 0.5f ? 1 : 0;
        far += std::abs(box.Max().z - board.Max().z) < 0.01f && box.size.x > 0.5f ? 1 : 0;
        left += std::abs(box.Min().x - board.Min().x) < 0.01f && box.size.z > 0.5f ? 1 : 0;
        for (Engine::MeshRenderer* pit : Pits())
            EXPECT_FALSE(overlap(box, pit->Bounds())) << "the pit stands inside it";
    }
    EXPECT_EQ(front, 1);
    EXPECT_EQ(far, 1);
    EXPECT_EQ(left, 1);

    ASSERT_TRUE(Manager().RestartLevel());
    Frames(2);
    EXPECT_EQ(Pits().size(), 3u) << "a restart builds the same pits, not a second set";
    EXPECT_EQ(Walls().size(), 3u);

    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    EXPECT_TRUE(Pits().empty()) << "the pits go with their board";
    EXPECT_TRUE(Walls().empty());
}

}  // namespace
}  // namespace Testing

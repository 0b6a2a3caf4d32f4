// Pits in the board's holes, in the whole game: one per hole inside the grid, gone with their
// board, and deep enough to swallow a falling cube without poking out under the board.

#include <gtest/gtest.h>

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
    std::vector<Engine::MeshRenderer*> Pits() const {
        std::vector<Engine::MeshRenderer*> found;
        for (Engine::MeshRenderer* r : game->Scene().FindObjectsOfType<Engine::MeshRenderer>()) {
            if (r->GetSceneObject().Name() == "Pit" && r->GetSceneObject().ActiveInHierarchy()) found.push_back(r);
        }
        return found;
    }
};

TEST_F(BoardPitsTest, EveryHoleInsideTheGridGetsAPitThatGoesWithItsBoard) {
    const std::vector<std::string> holes = {
        ". ..",  // a hole on the far edge
        "Pc .",  // and one inside, where R pushes the cube
        "....",
    };
    const nlohmann::json noHoles = {{"fieldSize", {{"x", 3}, {"y", 2}}}, {"serializedField", {3, 1, 2, 1, 1, 1}}};
    Start(WriteLevels({{{"fieldSize", {{"x", 4}, {"y", 3}}}, {"serializedField", PictureCodes(holes)}}, noHoles}));
    Frames(2);
    ASSERT_EQ(Pits().size(), 2u);
    const Engine::Box3 board = Manager().Level()->Field().Bounds();
    for (Engine::MeshRenderer* pit : Pits()) {
        const Engine::Box3 box = pit->Bounds();
        EXPECT_NEAR(box.Max().y, board.Max().y, 0.01f) << "its rim at the tiles' top";
        EXPECT_GT(box.Min().y, board.Min().y) << "its floor above the board's bottom";
        EXPECT_GT(box.size.y, 0.8f) << "deep enough to swallow a cube";
        EXPECT_LT(box.size.x, 1.0f) << "inside its cell";
    }

    ASSERT_TRUE(Manager().RestartLevel());
    Frames(2);
    EXPECT_EQ(Pits().size(), 2u) << "a restart builds the same pits, not a second set";

    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    EXPECT_TRUE(Pits().empty()) << "the pits go with their board";
}

}  // namespace
}  // namespace Testing

// An undo puts the picture back as it stood before the undone swipe: every mesh that is drawn,
// where it stands, its size and its colour. (The board's slabs once kept the tiles' pale colour
// after an undo, as only a fresh run gave them their own.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "tests/common/game_test.h"

namespace Testing {
namespace {

class UndoPictureTest : public GameTest {
protected:
    // One line per drawn mesh, rounded to a thousandth, sorted: what the renderer would draw.
    std::vector<std::string> Picture() const {
        std::vector<std::string> lines;
        for (const Engine::MeshRenderer* renderer : game->Scene().FindObjectsOfType<Engine::MeshRenderer>()) {
            if (!renderer->GetSceneObject().ActiveInHierarchy() || !renderer->Enabled()) continue;
            const Engine::Transform& t = renderer->GetTransform();
            const Engine::Vec3 p = t.Position();
            const Engine::Vec3 s = t.LossyScale();
            const Engine::Material* m = renderer->SharedMaterial().get();
            const Engine::Rgba c = m ? m->Color() : Engine::Rgba{0, 0, 0, 0};
            std::ostringstream line;
            const auto r = [](float v) { return std::lround(v * 1000); };
            line << renderer->GetSceneObject().Name() << " at " << r(p.x) << "," << r(p.y) << "," << r(p.z) << " size "
                 << r(s.x) << "," << r(s.y) << "," << r(s.z) << " colour " << r(c.r) << "," << r(c.g) << "," << r(c.b)
                 << "," << r(c.a) << (m && m->MainTexture() ? " textured" : "");
            lines.push_back(line.str());
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(UndoPictureTest, AnUndoShowsTheBoardAndPiecesAsBeforeTheSwipe) {
    // Level 2 (solved by R, D), its board arrived and at rest.
    std::ofstream(StoreFile()) << R"({"CurrentLevel": 2})";
    OpenStore();
    StartPlaying();
    ASSERT_EQ(Manager().LevelNumber(), 2);
    Frames(90);
    ASSERT_TRUE(AtRest());
    const std::vector<std::string> before = Picture();

    Play("R");
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    Frames(60);  // the fallen cube is gone
    ASSERT_NE(Picture(), before) << "the swipe changed the picture";
    ASSERT_TRUE(game->Comforts().Undo());
    Frames(2);
    EXPECT_EQ(Picture(), before);
}

}  // namespace
}  // namespace Testing

/*
 * Checks how particles become camera-facing quads. The fixture puts hand-made particles into a
 * system in the test scene, and BuildBillboards turns them into four vertices and six indices
 * each, spread along the view's right and up axes, ordered from far to near and tinted. The view
 * is plain data, so no camera object is needed.
 */
#include "renderer/particle_billboards.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/common/scene_fixture.h"

namespace {

using Engine::Vec3;

class ParticleBillboards : public Testing::SceneTest {
protected:
    Engine::ParticleSystem& System(std::vector<Engine::Particle> particles) {
        auto& system = scene->CreateObject("particles").AddComponent<Engine::ParticleSystem>();
        system.SetParticles(particles);
        return system;
    }
    static Engine::Particle At(Vec3 position, float size, Engine::Rgba32 color = {255, 255, 255, 255}) {
        Engine::Particle p;
        p.position = position;
        p.startSize = size;
        p.startColor = color;
        return p;
    }
};

TEST_F(ParticleBillboards, EachParticleIsASquareOfItsSizeAlongTheCameraAxes) {
    auto& system = System({At({1, 2, 3}, 0.5f)});
    // A camera turned so that its right is world -Z and its up world +Y.
    const Renderer::BillboardView view{{10, 2, 3}, {0, 0, -1}, {0, 1, 0}};
    const auto mesh = Renderer::BuildBillboards(system, view, {1, 1, 1, 1});
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    // Half the size, 0.25, goes each way from the centre. Right is world -Z, so the left side lies
    // at z = 3 + 0.25 and the lower one at y = 2 - 0.25.
    EXPECT_EQ(mesh.vertices[0].position, Vec3(1, 1.75f, 3.25f));  // lower-left
    EXPECT_EQ(mesh.vertices[1].position, Vec3(1, 1.75f, 2.75f));  // lower-right
    EXPECT_EQ(mesh.vertices[2].position, Vec3(1, 2.25f, 2.75f));  // upper-right
    EXPECT_EQ(mesh.vertices[3].position, Vec3(1, 2.25f, 3.25f));  // upper-left
    EXPECT_EQ(mesh.vertices[2].uv, Engine::Vec2(1, 1));
}

TEST_F(ParticleBillboards, FarParticlesComeFirstSoNearOnesBlendOverThem) {
    // The depths 1, 9, 5 are neither sorted nor reversed, so keeping or flipping the given order
    // would fail.
    auto& system = System({At({0, 0, 1}, 1), At({0, 0, 9}, 1), At({0, 0, 5}, 1)});
    const auto mesh = Renderer::BuildBillboards(system, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {1, 1, 1, 1});
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.z, 9);
    EXPECT_FLOAT_EQ(mesh.vertices[4].position.z, 5);
    EXPECT_FLOAT_EQ(mesh.vertices[8].position.z, 1);
    // Index 6 opens the second quad, whose vertices start at 4.
    EXPECT_EQ(mesh.indices[6], 4) << "indices follow the sorted quads";
}

TEST_F(ParticleBillboards, ColourIsTheParticlesTimesTheTint) {
    auto& system = System({At({0, 0, 5}, 1, {255, 128, 0, 255})});
    const auto mesh = Renderer::BuildBillboards(system, {}, {1, 1, 1, 0.5f});
    ASSERT_FALSE(mesh.vertices.empty());
    // Half of 255 is 127.5, which has to round up to 128; cutting it off would give 127.
    EXPECT_EQ(mesh.vertices[0].color, (Engine::Rgba32{255, 128, 0, 128}));
}

}  // namespace

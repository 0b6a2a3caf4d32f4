/*
 * Runs particle systems in a test scene, stepping it frame by frame and comparing particle counts,
 * colours, velocities and positions with values worked out by hand. A frame lasts 1/8 s, and the
 * expected counts rest on that. Emitters start with rate emission off, so a test sees only the
 * particles it asks for through a rate, a burst or a direct Emit. Random numbers come from one
 * shared generator, which is seeded before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "tests/common/scene_fixture.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Testing::SceneTest::SetUp();
        // The generator is shared state, so without a fixed seed the random speeds and directions
        // would depend on which tests ran before.
        Random::Seed(7);
    }
    ParticleSystem& Emitter(const char* name = "confetti", Transform* parent = nullptr) {
        auto& p = scene->CreateObject(name, parent).AddComponent<ParticleSystem>();
        // With the rate at zero, Play by itself adds no particles, which keeps the counts in the
        // burst and parent-child tests exact.
        p.Emission().rateOverTime = 0;
        return p;
    }
};

TEST_F(ParticleSystemTest, RateEmissionAccumulatesAcrossFrames) {
    auto& p = Emitter();
    p.Emission().rateOverTime = 10;
    p.Main().startLifetime = {10, 10};
    EXPECT_FALSE(p.IsPlaying()) << "nothing plays until told to";
    p.Play();
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        Frame();
        counts.push_back(p.ParticleCount());
    }
    // Each frame adds 10 / 8 = 1.25 particles and the fraction carries over: the running totals
    // 1.25, 2.5, 3.75 and 5 show as 1, 2, 3 and 5. Dropping the fraction would give 4 at the
    // fourth frame.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 10}));
    Frames(8);
    EXPECT_EQ(p.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, BurstsFireOnceAndANonLoopingSystemEndsWhenItsParticlesDie) {
    auto& p = Emitter();
    p.Main().looping = false;
    p.Main().duration = 1;
    p.Main().startLifetime = {2, 2};
    p.Emission().bursts = {{0, 5}, {0.5f, 3}};
    p.Play();
    std::vector<int> counts;
    for (int frame = 1; frame <= 22; ++frame) {
        Frame();
        counts.push_back(p.ParticleCount());
        // The cycle fills frames 1 to 8, so frame 9 is the first beyond it. Eight particles are
        // still alive then: emitting stops before playing does.
        if (frame == 9) {
            EXPECT_FALSE(p.IsEmitting()) << "the one-second cycle is over";
        }
    }
    // Bursts at 0 s (frame 1) and 0.5 s (frame 5); a particle of 2 s lives 16 frames.
    const std::vector<int> expected{5, 5, 5, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3, 3, 3, 3, 0, 0};
    EXPECT_EQ(counts, expected);
    // The last burst came in frame 5 and lives 16 frames, so the system has been empty since frame
    // 21 and has stopped without a call to Stop.
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, ALoopingSystemFiresItsBurstsEveryCycle) {
    auto& p = Emitter();
    p.Main().duration = 0.5f;
    p.Main().startLifetime = {10, 10};
    p.Emission().bursts = {{0.25f, 2}};
    p.Play();
    Frames(12);  // 1.5 s: three cycles
    // The cycle is 4 frames long and its burst of 2 falls at the middle, so three cycles give 6,
    // and the 10 s lifetime keeps them all alive.
    EXPECT_EQ(p.ParticleCount(), 6);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    auto& p = Emitter();
    p.Main().maxParticles = 4;
    p.Main().startLifetime = {10, 10};
    // Emit works on a system that is not playing, and the maximum cuts it short as it does rate
    // emission and SetParticles below.
    p.Emit(10);
    EXPECT_EQ(p.ParticleCount(), 4);
    p.Emission().rateOverTime = 100;
    p.Play();
    Frames(3);
    EXPECT_EQ(p.ParticleCount(), 4);

    std::vector<Particle> six(6);
    for (Particle& q : six) q.startColor = {0, 255, 0, 255};
    p.SetParticles(six);
    ASSERT_EQ(p.ParticleCount(), 4);
    // The start colour is held in bytes from 0 to 255, while ColorOf returns channels from 0 to 1.
    EXPECT_EQ(p.ColorOf(p.Particles()[0]), (Rgba{0, 1, 0, 1}));
}

TEST_F(ParticleSystemTest, ColourOverLifetimeScalesTheStartColourByAge) {
    auto& p = Emitter();
    p.Main().startLifetime = {1, 1};
    p.Main().startColor = {1, 0.6f, 0.2f, 1};
    p.ColorOverLifetime().enabled = true;
    p.ColorOverLifetime().color = Gradient({{{1, 1, 1, 1}, 0}}, {{1, 0}, {0, 1}});
    p.Emit(1);
    // Four frames are 0.5 s of a 1 s life, where the alpha track falling from 1 to 0 stands at
    // 0.5; the white colour key leaves the start colour's red and green as they are.
    Frames(4);  // half of its life
    ASSERT_EQ(p.ParticleCount(), 1);
    const Rgba c = p.ColorOf(p.Particles()[0]);
    EXPECT_NEAR(c.r, 1, 0.01f);
    EXPECT_NEAR(c.g, 0.6f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);

    // The colour is worked out when asked for, so switching the module off shows the start colour
    // again without another frame.
    p.ColorOverLifetime().enabled = false;
    EXPECT_NEAR(p.ColorOf(p.Particles()[0]).a, 1, 0.01f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheEmittersForwardAndGravityPullsDown) {
    auto& p = Emitter();
    p.GetTransform().SetPosition({3, 0, 0});
    p.GetTransform().SetEulerAngles({-90, 0, 0});  // forward is world up
    p.Shape().angle = 25;
    p.Shape().radius = 0.5f;
    p.Main().startSpeed = {2, 4};
    p.Emit(50);
    // No frame has run since Emit, so positions and velocities are still those at birth: a point
    // on a flat disc of radius 0.5 round the emitter, moving within 25 degrees of up.
    for (const Particle& q : p.Particles()) {
        const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(q.velocity), Vec3(0, 1, 0))));
        EXPECT_LE(angle, 25.01f);
        EXPECT_NEAR(q.position.y, 0, 1e-4f);
        EXPECT_LE(glm::distance(q.position, Vec3(3, 0, 0)), 0.5001f);
        EXPECT_GE(glm::length(q.velocity), 2);
        EXPECT_LE(glm::length(q.velocity), 4);
    }

    auto& dropped = Emitter("dropped");
    dropped.Main().startSpeed = {0, 0};
    dropped.Main().gravityModifier = 1;
    dropped.Emit(1);
    Frame();
    // One frame of gravity from rest gives -9.81 / 8, about -1.226.
    EXPECT_NEAR(dropped.Particles()[0].velocity.y, -9.81f * kDelta, 1e-4f);
}

TEST_F(ParticleSystemTest, ChildrenFollowOnlyWhenAsked) {
    auto& parent = Emitter("parent");
    auto& child = Emitter("child", &parent.GetTransform());
    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    parent.Play(true);
    EXPECT_TRUE(child.IsPlaying());

    parent.Emit(2);
    child.Emit(3);
    // Stop and Clear reach the children when called without an argument.
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 3) << "stopping lets live particles finish";
    parent.Clear();
    EXPECT_EQ(parent.ParticleCount() + child.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ASeededRunRepeats) {
    const auto run = [this] {
        Random::Seed(42);
        auto& p = Emitter();
        p.Shape().type = ParticleShapeType::Sphere;
        p.Main().startLifetime = {0.5f, 2};
        p.Emission().rateOverTime = 30;
        p.Play();
        Frames(10);
        std::vector<Vec3> positions;
        for (const Particle& q : p.Particles()) positions.push_back(q.position);
        // The emitter goes before the next run, so both runs start from the same scene as well as
        // the same seed.
        scene->DestroyImmediate(p.GetSceneObject());
        return positions;
    };
    const std::vector<Vec3> first = run();
    EXPECT_FALSE(first.empty());
    // Positions are compared exactly and in order, so one extra or missing random draw in either
    // run would show.
    EXPECT_EQ(run(), first);
}

}  // namespace

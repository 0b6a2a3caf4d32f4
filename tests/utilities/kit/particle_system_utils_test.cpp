/*
 * Checks the helpers that recolour a particle system, cap its particle count and give it a
 * material of its own. Each test builds an emitter that produces particles only on request,
 * changes it through a helper and reads the result back from the system. The recolouring test runs
 * once per combination of live particles and gradient use listed in its cases.
 */
#include "utilities/kit/particle_system_utils.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/rgba32.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "tests/common/scene_fixture.h"

using Engine::ParticleSystem;
using Engine::Rgba;
using Utilities::ParticleSystemUtils;

namespace {

class ParticleSystemUtilsTest : public Testing::SceneTest {
protected:
    // Emits only when told: no rate, long lives.
    ParticleSystem& Emitter(const char* name) {
        auto& system = scene->CreateObject(name).AddComponent<ParticleSystem>();
        // With no emission over time, the particle count is exactly what a test asked Emit for.
        system.Emission().rateOverTime = 0;
        system.Main().startLifetime = {10, 10};
        return system;
    }
};

struct RecolourCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and use only
    // letters, digits and underscores.
    const char* name;
    bool overLifetime;
    int live;
};

class RecolourTest : public ParticleSystemUtilsTest, public testing::WithParamInterface<RecolourCase> {};

// Start colour always; live particles if there are any; the gradient only if it is in use.
TEST_P(RecolourTest, SetColorRecoloursStartLiveParticlesAndAnEnabledGradient) {
    const RecolourCase& c = GetParam();
    ParticleSystem& system = Emitter("p");
    system.ColorOverLifetime().enabled = c.overLifetime;
    // Blue to green at half alpha shares no colour with the red set below, so a gradient that was
    // replaced cannot be mistaken for one left alone.
    const Engine::Gradient original({{Rgba{0, 0, 1, 1}, 0}, {Rgba{0, 1, 0, 1}, 1}}, {{0.5f, 0}, {0.5f, 1}});
    system.ColorOverLifetime().color = original;
    // Has to come before SetColor, since only particles already alive can show that they were
    // recoloured. With 0 the loop below has nothing to visit.
    system.Emit(c.live);

    const Rgba red{1, 0, 0, 0.5f};
    ParticleSystemUtils::SetColor(system, red);
    EXPECT_EQ(system.Main().startColor, red);
    ASSERT_EQ(system.ParticleCount(), c.live);
    for (const Engine::Particle& p : ParticleSystemUtils::GetParticles(system)) {
        // Particles store bytes: alpha 0.5 becomes 127.5 and rounds up to 128.
        EXPECT_EQ(p.startColor, (Engine::Rgba32{255, 0, 0, 128}));
    }
    const Engine::Gradient& gradient = system.ColorOverLifetime().color;
    if (c.overLifetime) {
        // The replacement keeps a single colour and fades out over the lifetime. Its alpha starts
        // at 1 and ends at 0, so the 0.5 of the colour passed in is not what the ends show.
        ASSERT_EQ(gradient.ColorKeys().size(), 1u);
        EXPECT_EQ(gradient.Evaluate(0), (Rgba{1, 0, 0, 1}));
        EXPECT_EQ(gradient.Evaluate(0.5f), (Rgba{1, 0, 0, 0.5f}));
        EXPECT_EQ(gradient.Evaluate(1), (Rgba{1, 0, 0, 0}));
    } else {
        EXPECT_EQ(gradient.Evaluate(0.5f), original.Evaluate(0.5f)) << "a gradient not in use stays as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecolourTest,
                         testing::Values(RecolourCase{"gradient_on_with_particles", true, 3},
                                         RecolourCase{"gradient_off_with_particles", false, 3},
                                         RecolourCase{"gradient_on_without_particles", true, 0}),
                         [](const testing::TestParamInfo<RecolourCase>& info) { return info.param.name; });

// Asking for 5 particles under a cap of 2 leaves 2. The first GetMaterial call must yield a
// material other than the shared one, and the second must return that same one again instead of
// making another copy.
TEST_F(ParticleSystemUtilsTest, MaxCountAndOwnMaterial) {
    ParticleSystem& system = Emitter("p");
    auto shared = std::make_shared<Engine::Material>();
    system.SetSharedMaterial(shared);
    ParticleSystemUtils::SetMaxParticlesCount(system, 2);
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 2);
    const auto& own = ParticleSystemUtils::GetMaterial(system);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own, ParticleSystemUtils::GetMaterial(system));
}

}  // namespace

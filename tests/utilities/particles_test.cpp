/*
 * Tests a container component that passes play, stop, clear and emit calls on to a list of
 * particle systems, and static helpers that recolour a system, cap its particle count and give it
 * a material of its own. The fixture's emitters produce nothing by themselves, so the particle
 * counts in the checks follow from the Emit calls alone. Clones made from a template must work on
 * their own emitters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particle_system.h"
#include "engine/rgba32.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "tests/common/scene_fixture.h"
#include "utilities/particle_system_utils.h"
#include "utilities/particles_container.h"

using Engine::ParticleSystem;
using Engine::Rgba;
using Utilities::ParticlesContainer;
using Utilities::ParticleSystemUtils;

namespace {

class ParticlesTest : public Testing::SceneTest {
protected:
    // Emits only when told: no rate, long lives.
    ParticleSystem& Emitter(const char* name, Engine::Transform* parent = nullptr) {
        auto& system = scene->CreateObject(name, parent).AddComponent<ParticleSystem>();
        system.Emission().rateOverTime = 0;
        system.Main().startLifetime = {10, 10};
        return system;
    }
};

TEST_F(ParticlesTest, ContainerDrivesItsEmittersTogetherAndTheirChildrenOnlyWhenAsked) {
    auto& container = scene->CreateObject("effect").AddComponent<ParticlesContainer>();
    ParticleSystem& a = Emitter("a", &container.GetTransform());
    ParticleSystem& sub = Emitter("sub", &a.GetTransform());
    ParticleSystem& b = Emitter("b", &container.GetTransform());
    // The null entry stands between two real ones, so a container that stopped at it would never
    // reach b. The emitter sub isn't listed and can be reached only as a child of a.
    container.particleSystems = {&a, nullptr, &b};

    // The call without children has to come first: once Play(true) has started sub, nothing would
    // show whether Play(false) leaves it alone.
    container.Play(false);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FALSE(sub.IsPlaying());
    container.Play(true);
    EXPECT_TRUE(sub.IsPlaying());

    // The count goes to each listed emitter in full; it isn't shared out between them.
    container.Emit(3);
    EXPECT_EQ(a.ParticleCount(), 3);
    EXPECT_EQ(b.ParticleCount(), 3);
    // Emitted directly, so that sub has live particles of its own and the final sum also proves
    // that Clear reaches the children. Counts can't be negative, so a sum of 0 means that all
    // three are empty.
    sub.Emit(2);
    container.Stop();
    EXPECT_FALSE(sub.IsEmitting()) << "stopping reaches the emitters below";
    EXPECT_EQ(a.ParticleCount(), 3) << "live particles finish their lives";
    container.Clear();
    EXPECT_EQ(a.ParticleCount() + b.ParticleCount() + sub.ParticleCount(), 0);
}

TEST_F(ParticlesTest, ContainerMovesAndReparentsItsNode) {
    auto& container = scene->CreateObject("effect").AddComponent<ParticlesContainer>();
    auto& parent = scene->CreateObject("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    container.SetPosition({1, 2, 3});
    EXPECT_EQ(container.Position(), Engine::Vec3(1, 2, 3));
    // With true the world position is kept, so under a parent at x = 10 the local x becomes -9.
    container.SetParent(&parent, true);
    EXPECT_EQ(container.Position(), Engine::Vec3(1, 2, 3));
    container.SetParent(nullptr, true);
    // With false the local position is kept. The detached node has local (1, 2, 3), which under
    // the parent at x = 10 gives the world position (11, 2, 3).
    container.SetParent(&parent, false);
    EXPECT_EQ(container.Position(), Engine::Vec3(11, 2, 3));
}

TEST_F(ParticlesTest, AnEmptyContainerDoesNothing) {
    auto& container = scene->CreateObject("effect").AddComponent<ParticlesContainer>();
    container.Play(true);
    container.Stop();
    container.Clear();
    container.Emit(5);
    Frame();
    // There is no state to compare; the test passes if none of the calls fails on the empty list.
    SUCCEED();
}

TEST_F(ParticlesTest, ACloneDrivesItsOwnEmitters) {
    Engine::TemplateLibrary templates;
    auto& root = templates.CreateTemplate("effect");
    auto& emitter = templates.CreateTemplate("emitter", &root.GetTransform()).AddComponent<ParticleSystem>();
    // The list points at the template's emitter. Instantiate has to redirect that reference to the
    // copy inside the clone, otherwise the 4 particles would appear in the template.
    root.AddComponent<ParticlesContainer>().particleSystems = {&emitter};
    auto& clone = scene->Instantiate(root);
    clone.GetComponent<ParticlesContainer>()->Emit(4);
    EXPECT_EQ(clone.GetComponentInChildren<ParticleSystem>()->ParticleCount(), 4);
    EXPECT_EQ(emitter.ParticleCount(), 0);
}

struct RecolourCase {
    // Used as the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    bool overLifetime;
    int live;
};

class RecolourTest : public ParticlesTest, public testing::WithParamInterface<RecolourCase> {};

// Start colour always; live particles if there are any; the gradient only if it is in use.
TEST_P(RecolourTest, SetColorRecoloursStartLiveParticlesAndAnEnabledGradient) {
    const RecolourCase& c = GetParam();
    ParticleSystem& system = Emitter("p");
    system.ColorOverLifetime().enabled = c.overLifetime;
    // Blue to green at a constant alpha of 0.5, so neither its colour nor its alpha curve can be
    // mistaken for the result of recolouring.
    const Engine::Gradient original({{Rgba{0, 0, 1, 1}, 0}, {Rgba{0, 1, 0, 1}, 1}}, {{0.5f, 0}, {0.5f, 1}});
    system.ColorOverLifetime().color = original;
    system.Emit(c.live);

    const Rgba red{1, 0, 0, 0.5f};
    ParticleSystemUtils::SetColor(system, red);
    EXPECT_EQ(system.Main().startColor, red);
    // Recolouring must neither add nor remove particles. With no live particles the loop below has
    // nothing to check, and the call itself must still work.
    ASSERT_EQ(system.ParticleCount(), c.live);
    for (const Engine::Particle& p : ParticleSystemUtils::GetParticles(system)) {
        // The particle colour is stored in bytes: 0.5 * 255 = 127.5 is expected to round up to
        // 128.
        EXPECT_EQ(p.startColor, (Engine::Rgba32{255, 0, 0, 128}));
    }
    const Engine::Gradient& gradient = system.ColorOverLifetime().color;
    if (c.overLifetime) {
        // A gradient in use is replaced, not tinted: one colour key remains, and the alpha falls
        // from 1 through 0.5 to 0 over the particle's life.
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

TEST_F(ParticlesTest, MaxCountAndOwnMaterial) {
    ParticleSystem& system = Emitter("p");
    auto shared = std::make_shared<Engine::Material>();
    system.SetSharedMaterial(shared);
    // The cap applies to later emission, so 5 requested particles leave 2.
    ParticleSystemUtils::SetMaxParticlesCount(system, 2);
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 2);
    const auto& own = ParticleSystemUtils::GetMaterial(system);
    EXPECT_NE(own, shared);
    // The first call makes the system's own material and later calls must return that same one. A
    // new copy on each call would lose changes made to the one before.
    EXPECT_EQ(own, ParticleSystemUtils::GetMaterial(system));
}

}  // namespace

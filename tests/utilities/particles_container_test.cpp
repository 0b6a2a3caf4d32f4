/*
 * Checks a component that passes play, emit, stop and clear on to a list of particle systems, and
 * that moves or reparents the node it sits on. The emitters are built as objects below the
 * container, but it reaches them through its particleSystems list, which the tests fill by hand.
 * The last test builds the same pair as a template and checks that a clone drives its own copy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "tests/common/scene_fixture.h"
#include "utilities/particles_container.h"

using Engine::ParticleSystem;
using Utilities::ParticlesContainer;

namespace {

class ParticlesTest : public Testing::SceneTest {
protected:
    // Emits only when told: no rate, long lives.
    ParticleSystem& Emitter(const char* name, Engine::Transform* parent = nullptr) {
        auto& system = scene->CreateObject(name, parent).AddComponent<ParticleSystem>();
        // A playing system would otherwise add particles by itself and upset exact counts such as
        // the 3 after Emit(3).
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
    // The null entry stands between two live ones, so b shows that it is skipped and the rest
    // still served. sub is not listed and can be reached just through its parent a.
    container.particleSystems = {&a, nullptr, &b};

    container.Play(false);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FALSE(sub.IsPlaying());
    container.Play(true);
    EXPECT_TRUE(sub.IsPlaying());

    container.Emit(3);
    EXPECT_EQ(a.ParticleCount(), 3);
    EXPECT_EQ(b.ParticleCount(), 3);
    // Gives sub particles of its own, so that the zero total after Clear also covers an emitter
    // that is not in the list.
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
    // Keeping the world position makes the local one (1 - 10, 2, 3) = (-9, 2, 3).
    container.SetParent(&parent, true);
    EXPECT_EQ(container.Position(), Engine::Vec3(1, 2, 3));
    container.SetParent(nullptr, true);
    // The free node stands at (1, 2, 3) again; that now becomes its local position, so the
    // parent's 10 is added to x.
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
    SUCCEED();
}

TEST_F(ParticlesTest, ACloneDrivesItsOwnEmitters) {
    Engine::TemplateLibrary templates;
    auto& root = templates.CreateTemplate("effect");
    auto& emitter = templates.CreateTemplate("emitter", &root.GetTransform()).AddComponent<ParticleSystem>();
    root.AddComponent<ParticlesContainer>().particleSystems = {&emitter};
    auto& clone = scene->Instantiate(root);
    // The template's list points at the template's emitter. The clone's list must point at the
    // cloned child instead, or these four particles would appear in the template.
    clone.GetComponent<ParticlesContainer>()->Emit(4);
    EXPECT_EQ(clone.GetComponentInChildren<ParticleSystem>()->ParticleCount(), 4);
    EXPECT_EQ(emitter.ParticleCount(), 0);
}

}  // namespace

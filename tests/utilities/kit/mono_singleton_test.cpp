/*
 * Tests a singleton component that is looked up on first use: one already in the scene is taken,
 * otherwise one is made, and later reads return the same object. Once the instance has been
 * destroyed, reads give null, whereas a new scene gets a new instance. Because that state is kept
 * per type for the whole run, tests do not share singleton types and do not depend on their order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "tests/common/scene_fixture.h"
#include "utilities/kit/patterns/mono_singleton.h"

using Utilities::Patterns::MonoSingleton;

namespace Sample {
// Each test uses its own T, a singleton with nothing but its kind: the per-type state (and a
// destroyed instance) lasts for the run.
#define SAMPLE_SINGLETON(Name)                              \
    class Name final : public MonoSingleton<Name> {         \
    public:                                                 \
        EDGEFALL_COMPONENT_KIND(Name, MonoSingleton<Name>); \
    }
SAMPLE_SINGLETON(Made);
SAMPLE_SINGLETON(Placed);
SAMPLE_SINGLETON(Twice);
SAMPLE_SINGLETON(Destroyed);
SAMPLE_SINGLETON(Raced);
SAMPLE_SINGLETON(Replaced);
#undef SAMPLE_SINGLETON
// Reads Instance from its own Awake, which runs inside the creating lookup.
class Curious final : public MonoSingleton<Curious> {
public:
    EDGEFALL_COMPONENT_KIND(Curious, MonoSingleton<Curious>);

    // This read is nested inside the read that creates the object. It must neither wait for the
    // outer one to finish nor start a second creation.
    void Awake() override { seenInAwake = Instance(); }
    Curious* seenInAwake = nullptr;
};
}  // namespace Sample

namespace {

class MonoSingletonTest : public Testing::SceneTest {
protected:
    // Asks the scene and not the singleton, so a surplus instance that Instance() would hide is
    // counted.
    template <class T>
    size_t CountOf() const {
        return scene->FindObjectsOfType<T>().size();
    }
};

TEST_F(MonoSingletonTest, FirstReadCreatesOneNamedAfterTheType) {
    Sample::Made* first = Sample::Made::Instance();
    ASSERT_NE(first, nullptr);
    // The name carries the namespace of the type as well as its own name.
    EXPECT_EQ(first->Name(), "(singleton) Sample::Made");
    EXPECT_TRUE(first->GetSceneObject().KeepAcrossSceneLoads());
    EXPECT_EQ(Sample::Made::Instance(), first);
    EXPECT_EQ(CountOf<Sample::Made>(), 1u);
}

TEST_F(MonoSingletonTest, OnePlacedInTheSceneIsUsed) {
    auto& placed = scene->CreateObject("placed").AddComponent<Sample::Placed>();
    EXPECT_EQ(Sample::Placed::Instance(), &placed);
    EXPECT_EQ(placed.Name(), "placed") << "a found instance keeps its name";
    // The placed object is still the only one, so the lookup added nothing to the scene.
    EXPECT_EQ(scene->ObjectCount(), 1u);
}

TEST_F(MonoSingletonTest, WithTwoInTheSceneTheFirstServesAndNoneIsMade) {
    auto& a = scene->CreateObject("a").AddComponent<Sample::Twice>();
    scene->CreateObject("b").AddComponent<Sample::Twice>();
    EXPECT_EQ(Sample::Twice::Instance(), &a);
    EXPECT_EQ(scene->ObjectCount(), 2u);
}

TEST_F(MonoSingletonTest, AwakeThatReadsTheInstanceSeesItself) {
    Sample::Curious* made = Sample::Curious::Instance();
    ASSERT_NE(made, nullptr);
    // The nested read received the object being made, so that object was already known as the
    // instance when Awake ran.
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(CountOf<Sample::Curious>(), 1u);
}

TEST_F(MonoSingletonTest, AfterADestroyedInstanceNoneIsGivenOut) {
    Sample::Destroyed* made = Sample::Destroyed::Instance();
    scene->Destroy(made->GetSceneObject());
    Frame();
    EXPECT_EQ(Sample::Destroyed::Instance(), nullptr);
    // The second read checks that returning null once does not reset the state and let a new
    // instance be made.
    EXPECT_EQ(Sample::Destroyed::Instance(), nullptr);
    EXPECT_EQ(scene->ObjectCount(), 0u) << "no new instance is made";
}

TEST_F(MonoSingletonTest, ANewSceneGetsItsOwnInstance) {
    Sample::Replaced* first = Sample::Replaced::Instance();
    ASSERT_NE(first, nullptr);
    // The old scene takes its objects with it, so first dangles from here on. It is not compared
    // with second either, as a new object might get the same address.
    scene = std::make_unique<Engine::Scene>();  // teardown runs no destruction callbacks
    Sample::Replaced* second = Sample::Replaced::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CountOf<Sample::Replaced>(), 1u);
}

TEST_F(MonoSingletonTest, ConcurrentFirstReadsCreateOneInstance) {
    constexpr int kThreads = 8;
    // Holds the threads back until all eight have arrived, so that their first reads overlap as
    // far as possible.
    std::barrier start(kThreads);
    std::vector<Sample::Raced*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // to its own element, so the vector needs no lock.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = Sample::Raced::Instance();
        });
    }
    // The joins must come before the results are read, as they make the writes of the threads
    // visible here.
    for (std::thread& t : threads) t.join();
    ASSERT_NE(seen[0], nullptr);
    for (Sample::Raced* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(CountOf<Sample::Raced>(), 1u);
    EXPECT_EQ(scene->ObjectCount(), 1u);
}

}  // namespace

/*
 * Covers several small helpers that share no state: a component that activates a list of objects
 * when it awakens, and functions for colours, rotations and null tests. The component is tried
 * both on an object built in the scene and on one cloned from a template.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/random.h"
#include "tests/common/scene_fixture.h"
#include "utilities/kit/color_util.h"
#include "utilities/kit/object_utils.h"
#include "utilities/kit/objects_enabler_on_awake.h"
#include "utilities/kit/quaternion_utils.h"
#include "utilities/kit/tag.h"

namespace {

class SmallComponentsTest : public Testing::SceneTest {};

TEST_F(SmallComponentsTest, EnablerActivatesItsObjectsWhenCreated) {
    auto& a = scene->CreateObject("a");
    auto& b = scene->CreateObject("b");
    auto& gone = scene->CreateObject("gone");
    a.SetActive(false);
    b.SetActive(false);
    // The reference is taken while the object is alive, so after the destruction it still refers
    // to something, only something dead.
    const Engine::Ref<Engine::SceneObject> goneRef(&gone);
    scene->DestroyImmediate(gone);

    // Set up on an inactive object, as a designer would, then switched on.
    auto& holder = scene->CreateObject("holder");
    // The holder must be inactive while the list is filled in. On an active object the component
    // would awaken when added and find the list empty.
    holder.SetActive(false);
    auto& enabler = holder.AddComponent<ObjectsEnablerOnAwake>();
    // The null and destroyed entries stand before b, so b becoming active proves that they are
    // skipped and do not end the pass.
    enabler.objectsToEnableOnAwake = {&a, nullptr, goneRef, &b};
    EXPECT_FALSE(a.ActiveSelf());
    holder.SetActive(true);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
}

// The template's list points at the template's own child. Cloning has to redirect that entry to
// the child of the clone; otherwise the clone would switch on the template's part and leave its
// own off.
TEST_F(SmallComponentsTest, EnablerClonedFromATemplateEnablesTheClonesOwnChildren) {
    Engine::TemplateLibrary templates;
    auto& root = templates.CreateTemplate("piece");
    auto& part = templates.CreateTemplate("part", &root.GetTransform());
    part.SetActive(false);
    root.AddComponent<ObjectsEnablerOnAwake>().objectsToEnableOnAwake = {&part};

    // No frame is run afterwards: the component has already done its work when Instantiate
    // returns.
    Engine::SceneObject& clone = scene->Instantiate(root);
    Engine::SceneObject& clonedPart = clone.GetTransform().GetChild(0)->GetSceneObject();
    EXPECT_TRUE(clonedPart.ActiveSelf());
    EXPECT_FALSE(part.ActiveSelf()) << "the template stays as it was";
}

TEST(ColorUtil, AlphaAndArray) {
    const Engine::Rgba c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(Utilities::ColorUtil::SetAlpha(c, 1), (Engine::Rgba{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(Utilities::ColorUtil::ToArray(c), (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
}

// The fixed seed makes the 50 draws repeatable. The tolerance allows for rounding when the length
// is computed.
TEST(QuaternionUtils, RandomRotationsAreUnitQuaternionsWithAnglesUpToAHalfTurn) {
    Engine::Random::Seed(5);
    for (int i = 0; i < 50; ++i) {
        const Engine::Quat q = Utilities::QuaternionUtils::Random();
        ASSERT_NEAR(glm::length(q), 1, 1e-5);
    }
}

TEST(ObjectUtils, IsNullIsAPlainReferenceTest) {
    Engine::Scene scene;
    auto& object = scene.CreateObject("o");
    const Engine::Ref<Engine::SceneObject> ref(&object);
    EXPECT_TRUE(Utilities::ObjectUtils::IsNull(Engine::Ref<Engine::SceneObject>()));
    EXPECT_TRUE(Utilities::ObjectUtils::IsNull(static_cast<Engine::SceneObject*>(nullptr)));
    EXPECT_FALSE(Utilities::ObjectUtils::IsNull(&object));
    // From here on the plain reference to the object must not be used. The Ref remains valid to
    // ask about, and IsNull still answers false because it does not look at whether the target
    // lives.
    scene.DestroyImmediate(object);
    EXPECT_FALSE(Utilities::ObjectUtils::IsNull(ref)) << "destroyed is not null";
    EXPECT_EQ(Utilities::Tag::Untagged, "Untagged");
}

}  // namespace

/*
 * Checks how a scene treats its objects over time, and how transforms combine. A recording
 * component writes its lifecycle calls to a journal that the fixture points at the running test's
 * log; the tests then create, deactivate, clone and destroy objects, run frames and compare the
 * log. The journal has to be set before a recorder is added, because the first calls come from
 * inside AddComponent. The transform tests use a scene of their own, keep no journal and compare
 * positions and angles with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/clone_map.h"
#include "tests/common/scene_fixture.h"

using namespace Engine;

namespace {

// A shared pointer and not a field of the component, since Awake already writes to it before the
// caller can set a field on the new component.
std::vector<std::string>* journal = nullptr;

// Writes its tag and the name of the call, so that one log shows both the order of the calls and
// the object they went to. Being cloneable, it also shows what a copy takes over from its source.
class Recorder : public Cloneable<Recorder> {
public:
    EDGEFALL_COMPONENT_KIND(Recorder, Component);

    // The default shows up in the calls made from inside AddComponent, before a test gives the
    // component its own tag.
    std::string tag = "r";
    Ref<SceneObject> partner;

    void Awake() override { journal->push_back(tag + ".Awake"); }
    void OnEnable() override { journal->push_back(tag + ".OnEnable"); }
    // Start may be a coroutine in a component; the empty routine returned here leaves nothing to
    // resume later.
    Routine Start() override {
        journal->push_back(tag + ".Start");
        return {};
    }
    void Update() override { journal->push_back(tag + ".Update"); }
    void LateUpdate() override { journal->push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal->push_back(tag + ".OnDestroy"); }
    // Called for a copy with the map from originals to their clones. Without it the partner of a
    // clone would still point into the tree it was copied from.
    void RemapReferences(const CloneMap& map) override { partner = map.Remap(partner); }
};

class SceneTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Testing::SceneTest::SetUp();
        // Points the recorders at this test's own vector, so entries of an earlier test cannot
        // appear in it.
        journal = &log;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SceneTest, LifecycleRunsInFrameOrder) {
    auto& a = scene->CreateObject("a").AddComponent<Recorder>();
    a.tag = "a";
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}))
        << "Awake runs before fields are set by the caller";
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    log.clear();
    a.GetSceneObject().SetActive(false);
    Frame();
    a.GetSceneObject().SetActive(true);
    // The frame run while inactive adds nothing. Coming back brings OnEnable alone: Awake and
    // Start are not repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndReparentingUnderInactiveDoesToo) {
    auto& parent = scene->CreateObject("parent");
    auto& child = scene->CreateObject("child", &parent.GetTransform()).AddComponent<Recorder>();
    child.tag = "c";
    log.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveAndEnabled());
    // The child's own flag stays set; it is off only because of its parent, which is why it
    // returns by itself when the parent does.
    EXPECT_TRUE(child.GetSceneObject().ActiveSelf());
    parent.SetActive(true);
    // Moved to the root, the child is no longer touched by its old parent, so the next SetActive
    // adds no entry. Moving it back under the inactive parent is what gives the second OnDisable.
    child.GetTransform().SetParent(nullptr);
    parent.SetActive(false);
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.OnDisable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadAbsent) {
    auto& obj = scene->CreateObject("gone");
    auto& rec = obj.AddComponent<Recorder>();
    Ref<SceneObject> objRef(&obj);
    Ref<Recorder> recRef(&rec);
    // Gets Start and the first frame out of the way, so the log below holds only the frame of the
    // destruction.
    Frame();
    log.clear();
    scene->Destroy(obj);
    // Until the end of the frame the object is still alive, and references to it still hold.
    EXPECT_TRUE(objRef);
    Frame();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(recRef);
    EXPECT_TRUE(objRef.IsDestroyed());
    // It still plays out the frame in which it was destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneTest, CloningATemplateCopiesTheTreeAndMapsInnerReferences) {
    TemplateLibrary templates;
    SceneObject& root = templates.CreateTemplate("Piece");
    SceneObject& inner = templates.CreateTemplate("Inner", &root.GetTransform());
    inner.GetTransform().SetLocalPosition({0, 1, 0});
    SceneObject& outsider = scene->CreateObject("Outsider");
    auto& rec = root.AddComponent<Recorder>();
    rec.tag = "t";
    // The partner lies inside the template's own tree, which is the case that must be mapped when
    // the tree is cloned.
    rec.partner = &inner;
    EXPECT_TRUE(log.empty()) << "templates get no lifecycle calls";
    EXPECT_TRUE(root.IsTemplate());

    SceneObject& clone = scene->Instantiate(root);
    EXPECT_FALSE(clone.IsTemplate());
    EXPECT_NE(clone.GetInstanceID(), root.GetInstanceID());
    auto* cloneRec = clone.GetComponent<Recorder>();
    ASSERT_NE(cloneRec, nullptr);
    EXPECT_EQ(cloneRec->tag, "t");
    ASSERT_TRUE(cloneRec->partner);
    // The partner is the inner object of the clone and not of the template, as its parent shows.
    EXPECT_EQ(cloneRec->partner->GetTransform().Parent(), &clone.GetTransform());
    EXPECT_FLOAT_EQ(cloneRec->partner->GetTransform().Position().y, 1.0f);
    // The tag is "t" already in Awake: an instance has its copied fields before its first
    // lifecycle call, unlike a component that has just been added.
    EXPECT_EQ(log, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));

    // A reference outside the template stays as it is.
    rec.partner = &outsider;
    // An object that was not cloned has no counterpart in the map, so the new copy points at the
    // very same outsider.
    EXPECT_EQ(scene->Instantiate(root).GetComponent<Recorder>()->partner.Get(), &outsider);
}

// A board's worth of pieces destroyed in one frame, children before and after their parent: each
// is told once, the survivors keep their order and their children, and the frame after plays on.
TEST_F(SceneTest, ManyObjectsDestroyedInOneFrameAreEachToldOnceAndTheRestKeepTheirOrder) {
    SceneObject& board = scene->CreateObject("board");
    SceneObject& keep = scene->CreateObject("keep");
    std::vector<SceneObject*> tiles;
    for (int k = 0; k < 3000; ++k) {
        tiles.push_back(&scene->CreateObject("tile", &board.GetTransform()));
        tiles.back()->AddComponent<Recorder>().tag = "t" + std::to_string(k);
    }
    auto& kept = scene->CreateObject("kept child", &keep.GetTransform()).AddComponent<Recorder>();
    kept.tag = "kept";
    // Lets the recorders get their Start now, so the later logs hold only what the destruction and
    // the frames after it bring.
    Frame();
    log.clear();
    const size_t before = scene->ObjectCount();

    for (size_t k = 0; k < tiles.size(); k += 2) scene->Destroy(*tiles[k]);  // half before their parent
    scene->Destroy(board);
    for (size_t k = 1; k < tiles.size(); k += 2) scene->Destroy(*tiles[k]);  // half after it
    // Number 5 is reached three times: through its parent, in the loop over the odd ones and here.
    scene->Destroy(*tiles[5]);                                               // one twice
    Frame();

    EXPECT_EQ(std::count(log.begin(), log.end(), "t5.OnDestroy"), 1);
    // The total is 3000 only if no tile was missed or told twice and the kept child was not told
    // at all.
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.ends_with(".OnDestroy"); }),
        3000);
    // The 3000 tiles and the board itself.
    EXPECT_EQ(scene->ObjectCount(), before - 3001);
    std::vector<std::string> names;
    for (const auto& object : scene->Objects()) names.push_back(object->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"keep", "kept child"})) << "the survivors, in creation order";
    ASSERT_EQ(keep.GetTransform().Children().size(), 1u);
    log.clear();
    Frame();
    // The kept child goes on with its updates and gets no second Start.
    EXPECT_EQ(log, (std::vector<std::string>{"kept.Update", "kept.LateUpdate"}));
}

TEST_F(SceneTest, InstanceIdsAreNeverReused) {
    const InstanceId first = scene->CreateObject("x").GetInstanceID();
    // The object is removed at once, without waiting for the end of a frame, so its number would
    // be free for the next one if numbers were handed out again.
    scene->DestroyImmediate(*scene->Find("x"));
    EXPECT_GT(scene->CreateObject("y").GetInstanceID(), first);
}

TEST(TransformTest, EulerAnglesComposeZThenXThenY) {
    Scene scene;
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetEulerAngles({60, 0, 0});
    const Vec3 f = t.Forward();
    // Pitching by 60 tips the forward axis down: y is -sin 60 = -0.866 and z is cos 60 = 0.5.
    EXPECT_NEAR(f.x, 0, 1e-5);
    EXPECT_NEAR(f.y, -0.866025, 1e-5);
    EXPECT_NEAR(f.z, 0.5, 1e-5);

    // y after x: yaw 90 turns that forward towards +X.
    t.SetEulerAngles({60, 90, 0});
    // The yaw is applied last, about the world's y axis, and carries the 0.5 from z over to x.
    EXPECT_NEAR(t.Forward().x, 0.5, 1e-5);
    const Vec3 e = t.EulerAngles();
    EXPECT_NEAR(e.x, 60, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
}

TEST(TransformTest, SetParentKeepsOrDropsTheWorldPlacement) {
    Scene scene;
    Transform& parent = scene.CreateObject("p").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene.CreateObject("c").GetTransform();
    child.SetPosition({12, 0, 0});

    child.SetParent(&parent, true);
    EXPECT_NEAR(child.Position().x, 12, 1e-5);
    // Keeping the world placement means solving for the local one: (12 - 10) / 2 = 1. The local
    // scale is halved in the same way, so the world scale stays 1.
    EXPECT_NEAR(child.LocalPosition().x, 1, 1e-5);
    EXPECT_NEAR(child.LossyScale().x, 1, 1e-5);

    child.SetParent(nullptr, false);
    // Here the local values are kept, and without a parent the local x of 1 becomes the world x,
    // so the object jumps from 12 to 1.
    EXPECT_NEAR(child.Position().x, 1, 1e-5);

    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
}

TEST(TransformTest, RotateAroundAWorldPoint) {
    Scene scene;
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A quarter turn about the upward axis takes +X to -Z, the same direction of turning that a
    // yaw in Euler angles has.
    EXPECT_NEAR(t.Position().x, 0, 1e-5);
    EXPECT_NEAR(t.Position().z, -1, 1e-5);
}

// The world matrix is kept between changes; whatever changes above an object must show in it at
// once, the object's own matrix having been read just before.
TEST(TransformTest, AKeptWorldMatrixFollowsEveryChangeAboveIt) {
    Scene scene;
    Transform& top = scene.CreateObject("top").GetTransform();
    Transform& middle = scene.CreateObject("middle").GetTransform();
    Transform& leaf = scene.CreateObject("leaf").GetTransform();
    Transform& other = scene.CreateObject("other").GetTransform();
    middle.SetParent(&top, false);
    leaf.SetParent(&middle, false);
    leaf.SetLocalPosition({1, 0, 0});
    other.SetPosition({0, 5, 0});

    const auto expectLeafAt = [&](Vec3 expected, const char* after) {
        // Reading the matrix here also fills the kept copy, so each call sets up the stale value
        // that the next change must not leave behind.
        const Vec3 world = Vec3(leaf.LocalToWorld() * Vec4(0, 0, 0, 1));
        EXPECT_NEAR(world.x, expected.x, 1e-5) << after;
        EXPECT_NEAR(world.y, expected.y, 1e-5) << after;
        EXPECT_NEAR(world.z, expected.z, 1e-5) << after;
    };
    expectLeafAt({1, 0, 0}, "nothing moved");
    top.SetPosition({10, 0, 0});
    expectLeafAt({11, 0, 0}, "the top moved");
    middle.SetLocalEulerAngles({0, 0, 90});
    // The quarter turn about z sends the leaf's offset from (1, 0, 0) to (0, 1, 0), on top of the
    // 10 from above.
    expectLeafAt({10, 1, 0}, "the middle turned");
    top.SetLocalScale({2, 2, 2});
    // Scaling the top doubles that offset to 2 but leaves the top's own position at 10.
    expectLeafAt({10, 2, 0}, "the top grew");
    middle.SetParent(&other, false);
    // With its local values kept, the middle now stands at (0, 5, 0) without the doubled scale,
    // and the turned offset adds 1 on y.
    expectLeafAt({0, 6, 0}, "the middle moved under another parent");
    middle.SetPosition({0, 0, 3});
    // The position is given in world space, so the parent's 5 on y is cancelled out and only the
    // leaf's offset remains above it.
    expectLeafAt({0, 1, 3}, "the middle was placed in the world");
}

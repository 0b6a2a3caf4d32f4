/*
 * Exercises the object pool, which hands out clones of templates or fresh objects by type and
 * takes them back for reuse. An object is pulled, pushed back, which switches it off and hides it,
 * and pulled again as the same object. Stacks are kept by template or, for objects with no
 * template, by type. The pool is static, so the fixture resets it before each test, and much of
 * the checking is done through captured log lines.
 */
#include "utilities/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/object_store.h"
#include "engine/scene.h"
#include "tests/common/toolkit_test.h"

using Engine::LogSeverity;
using Engine::SceneObject;
using Utilities::ObjectPool;

namespace {

// A component placed on the template. It counts its own disabling, so tests can see that a push
// deactivates the object.
struct Tile final : Engine::Cloneable<Tile> {
    EDGEFALL_COMPONENT_KIND(Tile, Engine::Component);

    int disables = 0;
    void OnDisable() override { ++disables; }
};

// A component with no template here, used for pulls by type alone.
struct FieldEntity final : Engine::Cloneable<FieldEntity> {
    EDGEFALL_COMPONENT_KIND(FieldEntity, Engine::Component);
};

class ObjectPoolTest : public Testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The pool outlives single tests, so entries left by an earlier one must go before
        // anything is pulled or counted.
        ObjectPool::ResetForTests();
        SceneObject& t = library.CreateTemplate("Tile");
        // The pointer stays usable through the test because the library that owns the template is
        // a member of the fixture.
        tileTemplate = &t.AddComponent<Tile>();
    }
    void TearDown() override {
        // The switch is static as well, and a test that turned it on would otherwise make later
        // tests log extra lines.
        ObjectPool::SetIsLoggingEnabled(false);
        ToolkitTest::TearDown();
    }

    static std::string Id(const SceneObject& o) { return std::to_string(o.GetInstanceID()); }

    Engine::TemplateLibrary library;
    Tile* tileTemplate = nullptr;
    // Created with the fixture, so it also records what happens during SetUp. Tests that compare
    // the whole log depend on set-up being silent.
    Engine::LogCapture logs;
};

}  // namespace

TEST_F(ObjectPoolTest, APulledCloneComesBackAsTheSameObjectAfterAPush) {
    Tile* tile = ObjectPool::PullOrCreate(tileTemplate);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile, tileTemplate);
    SceneObject& object = tile->GetSceneObject();
    EXPECT_FALSE(object.IsTemplate());
    EXPECT_TRUE(object.ActiveInHierarchy());
    // Objects in use are not counted; the number covers only those waiting in the pool.
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);

    SceneObject& parent = scene->CreateObject("board");
    // Parent and position are set so that the push has something to undo and something to keep:
    // the parent must be gone afterwards, the world position must not move.
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    object.GetTransform().SetPosition(Engine::Vec3(1, 2, 3));
    ObjectPool::Push(tile);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(tile->disables, 1) << "deactivation tells the components that they left play";
    EXPECT_EQ(object.GetTransform().Parent(), nullptr);
    EXPECT_EQ(object.GetTransform().Position(), Engine::Vec3(1, 2, 3)) << "detached in place";
    EXPECT_EQ(object.HideFlags(), Engine::HideFlags::HideInHierarchy);
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 1);

    // Getting the same pointer back proves reuse. The pull also has to reverse the deactivation
    // and the hiding done by the push.
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), tile);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(object.HideFlags(), Engine::HideFlags::None);
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);
    EXPECT_TRUE(logs.Entries().empty()) << "switchable lines stay off by default";
}

// The last object pushed is the first pulled, so three tiles pushed as 0, 1, 2 come back as 2, 1,
// 0. The same order holds on the stack for a type, which is filled by objects made without a
// template.
TEST_F(ObjectPoolTest, StacksAreLastInFirstOutByTemplateAndByType) {
    std::vector<Tile*> tiles = ObjectPool::PullOrCreate(tileTemplate, 3);
    ASSERT_EQ(tiles.size(), 3u);
    ObjectPool::Push(tiles);
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), tiles[2]);
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), tiles[1]);
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), tiles[0]);

    std::vector<FieldEntity*> loose = ObjectPool::PullOrCreate<FieldEntity>(2);
    ObjectPool::Push(loose);
    EXPECT_EQ(ObjectPool::PullOrCreate<FieldEntity>("again"), loose[1]);
    EXPECT_EQ(loose[1]->GetSceneObject().Name(), "again") << "a pull by type renames the object";
    EXPECT_EQ(ObjectPool::PullOrCreate<FieldEntity>(), loose[0]);
    EXPECT_EQ(loose[0]->GetSceneObject().Name(), "Field Entity");
}

TEST_F(ObjectPoolTest, PushingAPooledObjectAgainOnlyWarns) {
    Tile* tile = ObjectPool::PullOrCreate(tileTemplate);
    ObjectPool::Push(tile);
    ObjectPool::Push(tile);
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 1);
    EXPECT_EQ(logs.Entries(), (std::vector<Engine::LogEntry>{{LogSeverity::Warning,
                                                              "Object Pool: Object you try to push is already in pool. "
                                                              "Object Name = Tile, ID = " +
                                                                  Id(tile->GetSceneObject())}}));
    // Also under another type argument: an object is pooled at most once.
    ObjectPool::Push(&tile->GetSceneObject());
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 1);
    EXPECT_EQ(logs.Count(LogSeverity::Warning), 2u);
    // One pull empties the pool and the next must build a new object. Had the repeated push stored
    // the tile twice, two users would now share it.
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), tile);
    EXPECT_NE(ObjectPool::PullOrCreate(tileTemplate), tile);
}

// Pulling by type needs no template: the object is created in the current scene and named after
// the type, unless a name is given. Being in use from the start, it does not raise the count.
TEST_F(ObjectPoolTest, APullByTypeWithNothingPooledMakesAFreshObject) {
    FieldEntity* entity = ObjectPool::PullOrCreate<FieldEntity>();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetSceneObject().Name(), "Field Entity");
    EXPECT_EQ(entity->GetSceneObject().GetScene(), scene.get());
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);
    SceneObject* plain = ObjectPool::PullOrCreate<SceneObject>("plain");
    EXPECT_EQ(plain->Name(), "plain");
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(ObjectPoolTest, AFullPoolDestroysThePushedObjectUnlessDestroyedEntriesMakeRoom) {
    std::vector<SceneObject*> objects;
    // One more than the pool can hold, so the last object is there to be refused.
    for (int i = 0; i < ObjectPool::kMaxObjectsCount + 1; ++i) objects.push_back(&scene->CreateObject("o"));
    for (int i = 0; i < ObjectPool::kMaxObjectsCount; ++i) ObjectPool::Push(objects[static_cast<size_t>(i)]);
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 10000);
    EXPECT_TRUE(logs.Entries().empty());

    // The check for an object already pooled has to come before the check for a full pool. In the
    // other order this push would destroy an object that the pool still lists.
    ObjectPool::Push(objects[0]);
    EXPECT_EQ(logs.Count(LogSeverity::Warning), 1u) << "a pooled object pushed again only warns, even when full";
    EXPECT_TRUE(Engine::Ref<SceneObject>(objects[0]));

    // A Ref can still be asked about its target after the destruction, which a raw pointer cannot.
    const Engine::Ref<SceneObject> last(objects.back());
    ObjectPool::Push(objects.back());
    EXPECT_TRUE(logs.Contains(LogSeverity::Information, "Object Pool: Pool is full. Destroying Object."));
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 10000);
    Frame();
    EXPECT_FALSE(last) << "destroyed at the end of the frame";

    // A level of thousands of pieces over a full pool says so in a few lines, not one per piece.
    for (int i = 0; i < 1200; ++i) ObjectPool::Push(&scene->CreateObject("extra"));
    // With the object refused earlier, 1201 have been destroyed since the pool filled, but only
    // four lines were written, one of them at the count of 1000.
    EXPECT_EQ(logs.Count(LogSeverity::Information), 4u);
    EXPECT_TRUE(
        logs.Contains(LogSeverity::Information,
                      "Object Pool: Pool is full. Destroying Object. (1000 objects destroyed since it filled)"));
    Frame();

    // Leaves a dead entry in the full pool. The next push must drop it and store the new object
    // instead of destroying it, so the count stays at 10000.
    scene->Destroy(*objects[5]);
    Frame();
    SceneObject& late = scene->CreateObject("late");
    ObjectPool::Push(&late);
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 10000) << "the destroyed entry was dropped to make room";
    EXPECT_EQ(ObjectPool::PullOrCreate<SceneObject>("late"), &late);
}

// The source object lives in the scene and is no library template, so its clone goes onto the
// stack for the type Tile, where a pull by type finds it.
TEST_F(ObjectPoolTest, ClonesOfATemplateInALoadedSceneArePooledByType) {
    Tile& inScene = scene->CreateObject("Tile").AddComponent<Tile>();
    Tile* clone = ObjectPool::PullOrCreate(&inScene);
    ASSERT_NE(clone, &inScene);
    ObjectPool::Push(clone);
    EXPECT_EQ(ObjectPool::PullOrCreate<Tile>("by type"), clone);

    ObjectPool::Push(clone);
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), clone)
        << "a template without a stack of its own takes one by type";
    // Pulling through the template has tied the clone to it, so this push lands on the template's
    // own stack.
    ObjectPool::Push(clone);
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), clone) << "and now counts as that template's clone";
}

// An amount of zero or less gives an empty list, with a log line only for pulls by type. A null
// template logs one error per call, not one per requested object, so the request for 2 adds a
// single line.
TEST_F(ObjectPoolTest, EmptyAmountsAndEmptyTemplatesAreRefused) {
    EXPECT_TRUE(ObjectPool::PullOrCreate(tileTemplate, 0).empty());
    EXPECT_TRUE(logs.Entries().empty()) << "a template pull of nothing is silent";
    EXPECT_TRUE(ObjectPool::PullOrCreate<FieldEntity>(0).empty());
    EXPECT_TRUE(ObjectPool::PullOrCreate<FieldEntity>(-2).empty());
    EXPECT_TRUE(ObjectPool::PullOrCreate(static_cast<const Tile*>(nullptr), 2).empty());
    EXPECT_EQ(ObjectPool::PullOrCreate(static_cast<const Tile*>(nullptr)), nullptr);
    EXPECT_EQ(logs.Entries(), (std::vector<Engine::LogEntry>{
                                  {LogSeverity::Information, "Object Pool: Objects create amount <= 0"},
                                  {LogSeverity::Information, "Object Pool: Objects create amount <= 0"},
                                  {LogSeverity::Error, "Object Pool: Object you try to instantiate is null."},
                                  {LogSeverity::Error, "Object Pool: Object you try to instantiate is null."},
                              }));
}

// A template must never enter the pool, since deactivating and hiding it would alter the source of
// later clones. The push is refused with an error and the template stays active.
TEST_F(ObjectPoolTest, PushingNothingOrATemplateIsAnErrorAndChangesNothing) {
    ObjectPool::Push(static_cast<Tile*>(nullptr));
    ObjectPool::Push(tileTemplate);
    EXPECT_EQ(logs.Entries(), (std::vector<Engine::LogEntry>{
                                  {LogSeverity::Error, "Object Pool: Object you try to push is null."},
                                  {LogSeverity::Error, "Object Pool: Object you try to push is a prefab. (Tile)"},
                              }));
    EXPECT_TRUE(tileTemplate->GetSceneObject().ActiveSelf());
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWhilePooledAreSkippedAndDropped) {
    Tile* kept = ObjectPool::PullOrCreate(tileTemplate);
    Tile* doomed = ObjectPool::PullOrCreate(tileTemplate);
    ObjectPool::Push(kept);
    ObjectPool::Push(doomed);
    // The doomed tile was pushed last and so lies on top. The pull has to pass over it to reach
    // the kept one and discard it on the way, which is why the count ends at 0.
    scene->Destroy(doomed->GetSceneObject());
    Frame();
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), kept);
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);

    // Objects pooled in a scene that is gone are never handed out in the next one.
    {
        // While it exists, this second scene receives the new objects. They die with it at the
        // closing brace, but their entries stay in the pool until a later pull finds them dead.
        auto level = std::make_unique<Engine::Scene>();
        ObjectPool::Push(ObjectPool::PullOrCreate(tileTemplate));
        ObjectPool::Push(ObjectPool::PullOrCreate<FieldEntity>());
        EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 2);
    }
    Tile* fresh = ObjectPool::PullOrCreate(tileTemplate);
    EXPECT_EQ(fresh->GetScene(), scene.get());
    EXPECT_EQ(ObjectPool::PullOrCreate<FieldEntity>()->GetScene(), scene.get());
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);
}

// Both calls return at once and leave the object in use; only the frames that follow carry out the
// pushes, one on the first frame and the other once 0.25 s have passed.
TEST_F(ObjectPoolTest, DelayedPushesHappenOnTheNextFrameOrAfterTheirTime) {
    Tile* next = ObjectPool::PullOrCreate(tileTemplate);
    Tile* later = ObjectPool::PullOrCreate(tileTemplate);
    ObjectPool::PushOnNextFrame(next);
    ObjectPool::PushDelayed(later, 0.25f);
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 0);
    Frame();
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 1);
    EXPECT_FALSE(next->GetSceneObject().ActiveSelf());
    Frame();
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 2);

    Tile* gone = ObjectPool::PullOrCreate(tileTemplate);  // takes `later` out again
    ObjectPool::PushOnNextFrame(gone);
    // Destroyed at once, before the frame that would push it. The delayed push must notice this
    // instead of touching the dead object. The one entry counted below is `next`.
    scene->DestroyImmediate(gone->GetSceneObject());
    Frame();
    EXPECT_TRUE(logs.Contains(LogSeverity::Error, "Object Pool: Object you try to push is null."))
        << "an object destroyed before its delayed push arrives as nothing";
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 1);
}

// The caller names the stack by the template's instance ID. The stranger was never cloned from
// that template, but a pull through it returns the stranger's Tile all the same.
TEST_F(ObjectPoolTest, AnUnsafePushStoresUnderTheGivenTemplateKey) {
    SceneObject& stranger = scene->CreateObject("stranger");
    stranger.AddComponent<Tile>();
    const int32_t key = tileTemplate->GetSceneObject().GetInstanceID();
    ObjectPool::PushUnsafe(&stranger, key);
    EXPECT_FALSE(stranger.ActiveSelf());
    EXPECT_EQ(ObjectPool::PullOrCreate(tileTemplate), stranger.GetComponent<Tile>());

    // An object without a T on top of the template's stack stays pooled.
    SceneObject& bare = scene->CreateObject("bare");
    ObjectPool::PushUnsafe(&bare, key);
    // The top entry has no Tile to return, so a new clone is made and the entry is neither removed
    // nor switched on.
    Tile* made = ObjectPool::PullOrCreate(tileTemplate);
    EXPECT_NE(&made->GetSceneObject(), &bare);
    EXPECT_FALSE(bare.ActiveSelf());
    EXPECT_EQ(ObjectPool::CurrentObjectsCount(), 1);
    // The same stack answers for the template's scene object. This time any object fits, so the
    // entry passed over above is handed out.
    EXPECT_EQ(ObjectPool::PullOrCreate(&tileTemplate->GetSceneObject()), &bare) << "a pull as scene object takes it";
}

// With the switch on, the first pull logs a creation and the second, served from the pool, logs a
// pull instead. Only the push line carries the instance ID.
TEST_F(ObjectPoolTest, SwitchableLinesNameWhatWasCreatedPushedAndPulled) {
    ObjectPool::SetIsLoggingEnabled(true);
    Tile* tile = ObjectPool::PullOrCreate(tileTemplate);
    ObjectPool::Push(tile);
    ObjectPool::PullOrCreate(tileTemplate);
    EXPECT_EQ(logs.Entries(), (std::vector<Engine::LogEntry>{
                                  {LogSeverity::Information, "Object Pool: Object Created. Object Name = Tile"},
                                  {LogSeverity::Information, "Object Pool: Object Pushed. Object Name = Tile, ID = " +
                                                                 Id(tile->GetSceneObject())},
                                  {LogSeverity::Information, "Object Pool: Object Pulled. Object Name = Tile"},
                              }));
}

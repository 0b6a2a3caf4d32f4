/*
 * Checks a component that turns the engine's contact reports into events other code can subscribe
 * to. A test subscribes, sends reports to the component's object through Contacts and compares
 * what was heard. Beyond plain delivery, the tests cover listeners that are disabled, inactive,
 * destroyed during delivery or cloned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/contacts.h"
#include "tests/common/scene_fixture.h"
#include "utilities/kit/collision_event.h"

using Engine::Collider;
using Engine::Collider2D;
using Engine::Collision;
using Engine::Collision2D;
using Engine::ContactPhase;
using Engine::Contacts;
using Utilities::CollisionEvent;

namespace {

class CollisionEventTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Testing::SceneTest::SetUp();
        events = &scene->CreateObject("cube").AddComponent<CollisionEvent>();
        auto& wall = scene->CreateObject("wall");
        wallCollider = &wall.AddComponent<Collider>();
        wallCollider2D = &wall.AddComponent<Collider2D>();
        // The wall is the other party in both reports, with its collider, the contact point and
        // the normal.
        hit = {&wall, wallCollider, Engine::Vec3(1, 0, 0), Engine::Vec3(-1, 0, 0)};
        hit2D = {&wall, wallCollider2D, Engine::Vec2(1, 0), Engine::Vec2(-1, 0)};
    }

    // Records every event of the component as "<event> <other object>".
    void Journal() {
        // A local lambda, so the subscribers below capture it by value: they run long after this
        // function has returned.
        auto name = [](const Collision& c) { return c.other->Name(); };
        events->CollisionEnter.Subscribe(
            [this, name](const Collision& c) { seen.push_back("CollisionEnter " + name(c)); });
        events->CollisionStay.Subscribe(
            [this, name](const Collision& c) { seen.push_back("CollisionStay " + name(c)); });
        events->CollisionExit.Subscribe(
            [this, name](const Collision& c) { seen.push_back("CollisionExit " + name(c)); });
        events->CollisionEnter2D.Subscribe(
            [this](const Collision2D& c) { seen.push_back("CollisionEnter2D " + c.other->Name()); });
        events->TriggerEnter2D.Subscribe([this](Collider2D& c) { seen.push_back("TriggerEnter2D " + c.Name()); });
        events->TriggerEnter.Subscribe([this](Collider& c) { seen.push_back("TriggerEnter " + c.Name()); });
        events->TriggerExit.Subscribe([this](Collider& c) { seen.push_back("TriggerExit " + c.Name()); });
    }

    void ReportEverything() {
        Engine::SceneObject& target = events->GetSceneObject();
        // Three phases times four kinds of contact make twelve reports, always in this order. The
        // journal listens to seven of the events, so five reports leave no entry.
        for (ContactPhase phase : {ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}) {
            Contacts::Report(target, phase, hit);
            Contacts::Report(target, phase, hit2D);
            Contacts::ReportTrigger(target, phase, *wallCollider);
            Contacts::ReportTrigger(target, phase, *wallCollider2D);
        }
    }

    // These point at objects in the scene built by SetUp and are valid only as long as those
    // objects exist.
    CollisionEvent* events = nullptr;
    Collider* wallCollider = nullptr;
    Collider2D* wallCollider2D = nullptr;
    Collision hit;
    Collision2D hit2D;
    std::vector<std::string> seen;
};

TEST_F(CollisionEventTest, EachReportRaisesItsEvent) {
    Journal();
    ReportEverything();
    // The order is that of the reports: four entries for Enter, one for Stay and two for Exit. A
    // report passed to the wrong event would change a name or the order.
    EXPECT_EQ(seen, (std::vector<std::string>{"CollisionEnter wall", "CollisionEnter2D wall", "TriggerEnter wall",
                                              "TriggerEnter2D wall", "CollisionStay wall", "CollisionExit wall",
                                              "TriggerExit wall"}));
}

TEST_F(CollisionEventTest, TheReportReachesSubscribersUnchanged) {
    // Both start at zero, unlike the values in the report, so the test also fails if the
    // subscriber is never called.
    Engine::Vec3 point(0), normal(0);
    events->CollisionEnter.Subscribe([&](const Collision& c) {
        point = c.point;
        normal = c.normal;
        EXPECT_EQ(c.otherCollider.Get(), wallCollider);
    });
    Contacts::Report(events->GetSceneObject(), ContactPhase::Enter, hit);
    EXPECT_EQ(point, Engine::Vec3(1, 0, 0));
    EXPECT_EQ(normal, Engine::Vec3(-1, 0, 0));
}

// Raising an event with no subscribers must be harmless; the test passes if the reports return
// normally.
TEST_F(CollisionEventTest, WithoutSubscribersNothingHappens) { ReportEverything(); }

TEST_F(CollisionEventTest, DisabledOrInactiveListenersHearNothing) {
    Journal();
    events->SetEnabled(false);
    ReportEverything();
    // Enabled again before the object is made inactive, so that each switch is shown to silence
    // the component by itself.
    events->SetEnabled(true);
    events->GetSceneObject().SetActive(false);
    ReportEverything();
    EXPECT_TRUE(seen.empty());
}

TEST_F(CollisionEventTest, AListenerDestroyedByAnEarlierOneIsSkipped) {
    auto& second = events->GetSceneObject().AddComponent<CollisionEvent>();
    int secondHeard = 0;
    second.CollisionEnter.Subscribe([&](const Collision&) { ++secondHeard; });
    // The first component destroys the second while the same report is being delivered to both.
    // Delivery therefore has to check each listener just before calling it, not only when it
    // starts.
    events->CollisionEnter.Subscribe([&](const Collision&) { scene->Destroy(second); });
    Contacts::Report(events->GetSceneObject(), ContactPhase::Enter, hit);
    EXPECT_EQ(secondHeard, 0);
}

TEST_F(CollisionEventTest, AClonedTemplateListensWithoutTheOriginalsSubscribers) {
    int heard = 0;
    events->CollisionEnter.Subscribe([&](const Collision&) { ++heard; });
    // The clone gets its own component, but its events start with no subscribers; otherwise a
    // contact of the clone would call code that had subscribed to the template.
    Engine::SceneObject& clone = scene->Instantiate(events->GetSceneObject());
    Contacts::Report(clone, ContactPhase::Enter, hit);
    EXPECT_EQ(heard, 0);
    // Makes sure the silence above has the right cause: a clone without the component would also
    // have left the count at 0.
    ASSERT_NE(clone.GetComponent<CollisionEvent>(), nullptr);
}

}  // namespace

// The pointer input: press, hold, release and drag events from the polled pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/screen.h"
#include "game/input_manager.h"
#include "tests/common/pointer_gestures.h"
#include "tests/common/scene_fixture.h"

namespace Testing {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// Drives a Game::InputManager with a simulated pointer and checks which events it raises, in what
// order and with what values. SetUp puts the component in a scene and subscribes recorders that
// append to shared lists: event names to events, press, hold and release points to positions, drag
// vectors to drags. A test calls Initialize, steps the pointer through gestures, whose calls also
// run the frames, and then compares the lists. Clearing events between steps leaves positions and
// drags as they were, so their indexes count from the start of the test.
class InputManagerTest : public SceneTest {
protected:
    void SetUp() override {
        Engine::Screen::Reset();  // 1080 x 1920 at 160 dpi
        SceneTest::SetUp();
        gestures = std::make_unique<PointerGestures>(*scene, kDelta);
        input = &scene->CreateObject("Input").AddComponent<Game::InputManager>();
        Frame();
        Record(input->MouseButtonDownClickScreen(), "down screen");
        Record(input->MouseButtonDownClick(), "down");
        Record(input->MouseButtonHoldScreen(), "hold screen");
        Record(input->MouseButtonHold(), "hold");
        Record(input->MouseButtonUpClickScreen(), "up screen");
        Record(input->MouseButtonUpClick(), "up");
        input->Drag().Subscribe([this](Vec2 inches) {
            events.push_back("drag");
            drags.push_back(inches);
        });
    }
    void TearDown() override {
        // The gestures hold a reference to the scene, so they go before the base class tears it
        // down.
        gestures.reset();
        SceneTest::TearDown();
    }

    // The name is captured by value because the subscription outlives this call. Each raise adds
    // one entry to both lists, so the indexes of events and positions agree until a drag, which
    // adds a name but no position, or a clear of events.
    void Record(Engine::Event<Vec3>& event, std::string name) {
        event.Subscribe([this, name](Vec3 p) {
            events.push_back(name);
            positions.push_back(p);
        });
    }
    // Turns inches into pixels at the 160 dpi that SetUp leaves on the screen: 0.2 inch is 32
    // pixels. It does not follow a later SetDpi.
    static Vec2 Inches(float x, float y) { return Vec2(x, y) * 160.0f; }

    std::unique_ptr<PointerGestures> gestures;
    Game::InputManager* input = nullptr;
    std::vector<std::string> events;
    std::vector<Vec3> positions;
    std::vector<Vec2> drags;
};

TEST_F(InputManagerTest, APressRaisesOnlyThePressEventsScreenFormFirst) {
    input->Initialize(0.2f);
    gestures->Press({540, 480});
    EXPECT_EQ((std::vector<std::string>{"down screen", "down"}), events);
    EXPECT_EQ(Vec3(540, 480, 0), positions[0]);
    // The second form divides both axes by the width: 540 / 1080 = 0.5 and 480 / 1080, about 0.44.
    EXPECT_EQ(Vec3(0.5f, 480.0f / 1080, 0), positions[1]);
    EXPECT_TRUE(input->IsMouseDown());

    events.clear();
    // A pointer that stays where it was pressed has travelled nothing, so the frame holds without
    // a drag.
    gestures->MoveTo({540, 480});
    EXPECT_EQ((std::vector<std::string>{"hold screen", "hold"}), events);
    events.clear();
    gestures->Release();
    EXPECT_EQ((std::vector<std::string>{"up screen", "up"}), events);
    EXPECT_FALSE(input->IsMouseDown());
}

TEST_F(InputManagerTest, DragsCountFromTheMinimumDistanceWithTheWholeVectorInInches) {
    input->Initialize(0.2f);
    const Vec2 start{300, 900};
    gestures->Press(start);
    gestures->MoveTo(start + Inches(0.19f, 0));
    EXPECT_TRUE(drags.empty());
    gestures->MoveTo(start + Inches(0, 0.2f));  // exactly at the limit
    gestures->MoveTo(start + Inches(0.3f, -0.4f));
    // Each frame past the limit raises the drag again, even with the pointer at rest, and the
    // vector still runs from the press. That gives three drags: one at 0.2 inch and two equal ones
    // of length 0.5.
    gestures->MoveTo(start + Inches(0.3f, -0.4f));
    ASSERT_EQ(3u, drags.size());
    EXPECT_NEAR(0.2f, drags[0].y, 1e-6f);
    EXPECT_NEAR(0.3f, drags[1].x, 1e-6f);
    EXPECT_NEAR(-0.4f, drags[1].y, 1e-6f);
    EXPECT_EQ(drags[1], drags[2]);
    // The drag comes before the frame's hold events.
    EXPECT_EQ((std::vector<std::string>{"drag", "hold screen", "hold"}),
              std::vector<std::string>(events.end() - 3, events.end()));
}

TEST_F(InputManagerTest, AfterAResetTheDragCountsFromThePointerAgain) {
    input->Initialize(0.2f);
    const Vec2 start{300, 900};
    gestures->Press(start);
    gestures->MoveTo(start + Inches(0.5f, 0));
    ASSERT_EQ(1u, drags.size());
    input->ResetDragStartPosition();
    // The first step after the reset stands on the new starting point, so it measures nothing.
    // From there 0.19 inch is too short and 0.25 counts, with no trace of the earlier 0.5 inch in
    // x.
    gestures->MoveTo(start + Inches(0.5f, 0));
    gestures->MoveTo(start + Inches(0.5f, 0.19f));
    EXPECT_EQ(1u, drags.size());
    gestures->MoveTo(start + Inches(0.5f, 0.25f));
    ASSERT_EQ(2u, drags.size());
    EXPECT_NEAR(0, drags[1].x, 1e-6f);
    EXPECT_NEAR(0.25f, drags[1].y, 1e-6f);
}

TEST_F(InputManagerTest, NothingIsRaisedBeforeInitialiseOrAfterDisable) {
    gestures->Press({100, 100});
    gestures->MoveTo({100, 400});
    gestures->Release();
    EXPECT_TRUE(events.empty());

    input->Initialize(0.2f);
    gestures->Press({100, 100});
    input->GetSceneObject().SetActive(false);
    // Making the object active again does not bring the input back to life: it stays silent until
    // the next Initialize, even with the pointer still down.
    input->GetSceneObject().SetActive(true);
    events.clear();
    gestures->MoveTo({100, 400});
    gestures->Release();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(input->IsMouseDown());

    // Disabling dropped the subscribers of the six press, hold and release events, not Drag's.
    input->Initialize(0.2f);
    gestures->Press({100, 100});
    // 300 pixels are 1.875 inches, well past the limit, so the drag is raised while the hold
    // events of the same frame find no recorder.
    gestures->MoveTo({100, 400});
    EXPECT_EQ((std::vector<std::string>{"drag"}), events);
}

struct Late : Engine::Component {
    EDGEFALL_COMPONENT_KIND(Late, Engine::Component);

    Game::InputManager* input = nullptr;
    void Update() override {
        // PointerPressed holds in the frame of the press, which limits the Initialize call to that
        // frame; a call in each later frame would start the input over during the drag.
        if (Engine::Scene::Current()->Pointer().PointerPressed()) input->Initialize(0.2f);
    }
};

TEST_F(InputManagerTest, InitialiseInThePressFrameTakesThePress) {
    // The pointer is set directly, without running a frame, so that Late can join the scene before
    // the press is read.
    Engine::Scene::Current()->Pointer().SetPointer(true, {200, 200});
    // Runs after the input manager's own update in the press frame.
    scene->CreateObject("Late").AddComponent<Late>().input = input;
    Frame();
    EXPECT_EQ((std::vector<std::string>{"down screen", "down"}), events);
    gestures->MoveTo(Vec2(200, 200) + Inches(0.3f, 0));
    EXPECT_EQ(1u, drags.size());
}

// A thumb kept down from the last swipe of a level through its completion sequence belongs to
// that level: on the next one it drags nothing, however far it wanders, until it is lifted and
// pressed again.
TEST_F(InputManagerTest, APointerHeldThroughInitialiseDragsNothingUntilPressedAgain) {
    input->Initialize(0.2f);
    const Vec2 start{300, 900};
    gestures->Press(start);
    gestures->MoveTo(start + Inches(0.5f, 0));
    ASSERT_FALSE(drags.empty());
    drags.clear();
    // The second Initialize comes with the pointer still down. The old press is dropped, which is
    // why IsMouseDown is false below although the pointer has not been lifted.
    input->Initialize(0.2f);
    gestures->MoveTo(start + Inches(1.5f, 0.5f));
    gestures->MoveTo(start + Inches(0.5f, 1.5f));
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(input->IsMouseDown());
    gestures->Release();
    gestures->Press(start);
    gestures->MoveTo(start + Inches(0, 0.25f));
    ASSERT_EQ(1u, drags.size());
    EXPECT_NEAR(0.25f, drags[0].y, 1e-5f);
}

TEST_F(InputManagerTest, NormalisedPositionsDivideByTheScreenWidth) {
    input->Initialize(0.2f);
    gestures->Press({1080, 1920});
    // Height is divided by the width too, so y goes above 1 on a tall screen: 1920 / 1080 is about
    // 1.78.
    EXPECT_EQ(Vec3(1, 1920.0f / 1080, 0), positions[1]);
}

TEST_F(InputManagerTest, AScreenWithoutDensityMeasuresDragsAtTheDefaultDensity) {
    Engine::Screen::SetDpi(0);
    input->Initialize(0.2f);
    gestures->Press({300, 300});
    // The distances are built from DefaultDpi itself, so the test holds for whatever value the
    // constant has.
    gestures->MoveTo({300 + 0.19f * Game::InputManager::DefaultDpi, 300});
    EXPECT_TRUE(drags.empty());
    gestures->MoveTo({300 + 0.25f * Game::InputManager::DefaultDpi, 300});
    ASSERT_EQ(1u, drags.size());
    EXPECT_NEAR(0.25f, drags[0].x, 1e-6f);
}

}  // namespace
}  // namespace Testing

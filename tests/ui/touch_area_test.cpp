/*
 * Drives a touch area through a pointer dispatcher and checks which events come out, with what
 * values and in what order. The fixture subscribes to each event the tests care about and writes
 * every raise into one journal as text, so a single comparison covers order, count and
 * coordinates. Tests clear the journal after the setup steps they do not want to compare.
 */
#include "ui/touch_area.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/pointer_dispatcher.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/screen.h"
#include "tests/common/scene_fixture.h"

using Engine::Vec2;
using Engine::Vec3;

namespace {

// Leaves out z; std::to_string prints six decimals, which is why the expected texts read 0.500000.
std::string Show(Vec3 v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

// A touch area over the lower half of a 1000 x 2000 screen, fed by the pointer pointer->
class TouchAreaTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Engine::Screen::SetSize(1000, 2000);
        auto& canvas = scene->CreateObject("canvas").AddComponent<Engine::Canvas>();
        canvas.SetScaleMode(Engine::CanvasScaleMode::ConstantPixelSize);
        canvas.Refresh();
        auto& rect = scene->CreateObject("area", &canvas.GetTransform()).AddComponent<Engine::RectTransform>();
        // Anchors from (0, 0) to (1, 0.5) with no extra size make the area 1000 x 1000 pixels,
        // from y = 0 up to y = 1000.
        rect.SetAnchorMin(Vec2(0));
        rect.SetAnchorMax({1, 0.5f});
        rect.SetSizeDelta(Vec2(0));
        area = &rect.GetSceneObject().AddComponent<UI::TouchArea>();
        Listen(area->MouseButtonDownClickScreen(), "down screen");
        Listen(area->MouseButtonDownClick(), "down");
        Listen(area->MouseButtonUpClickScreen(), "up screen");
        Listen(area->MouseButtonUpClick(), "up");
        Listen(area->MouseButtonClickScreen(), "click screen");
        Listen(area->MouseButtonClick(), "click");
        area->Drag().Subscribe([this](Vec2 d) { journal.push_back("drag " + Show(Vec3(d, 0))); });
        pointer = std::make_unique<Engine::PointerDispatcher>(*scene);
        Frame();
    }
    void Listen(Engine::Event<Vec3>& event, std::string name) {
        // The name is captured by value, since the parameter is gone by the time an event is
        // raised.
        event.Subscribe([this, name](Vec3 p) { journal.push_back(name + " " + Show(p)); });
    }

    UI::TouchArea* area = nullptr;
    std::unique_ptr<Engine::PointerDispatcher> pointer;
    std::vector<std::string> journal;
};

// Screen form first, then normalised by the screen width (y reaches height / width at the top).
TEST_F(TouchAreaTest, PressReleaseAndClickComeInBothFormsScreenFirst) {
    // Both axes are divided by the width of 1000, so y = 400 gives 0.4; dividing by the height
    // would give 0.2.
    pointer->PointerDown({500, 400});
    pointer->PointerUp({500, 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"down screen 500.000000,400.000000", "down 0.500000,0.400000",
                                                 "up screen 500.000000,400.000000", "up 0.500000,0.400000",
                                                 "click screen 500.000000,400.000000", "click 0.500000,0.400000"}));
    journal.clear();
    pointer->PointerDown({900, 2000});  // above the area: not ours
    pointer->PointerUp({900, 2000});
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchAreaTest, TheClickThatEndsADragIsSwallowedAndTheNextClickIsNot) {
    pointer->PointerDown({100, 100});
    // Each drag carries the step since the previous position, not the distance from the press: 130
    // - 100 = 30 in x, then 90 - 100 = -10 in y.
    pointer->PointerMove({130, 100});
    pointer->PointerMove({130, 90});
    pointer->PointerUp({130, 90});
    EXPECT_EQ(journal, (std::vector<std::string>{"down screen 100.000000,100.000000", "down 0.100000,0.100000",
                                                 "drag 30.000000,0.000000", "drag 0.000000,-10.000000",
                                                 "up screen 130.000000,90.000000", "up 0.130000,0.090000"}));
    journal.clear();
    pointer->PointerDown({200, 200});
    pointer->PointerUp({200, 200});
    // Press, release and click in two forms each make six entries, so the click's screen form is
    // at index 4.
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[4], "click screen 200.000000,200.000000");
}

// After the frame's updates: a zero drag in every frame without a real one, while pressed.
TEST_F(TouchAreaTest, AHeldPointerDragsEveryFrameWithZeroWhenStill) {
    pointer->PointerDown({100, 100});
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"drag 0.000000,0.000000"}));
    pointer->PointerMove({150, 100});
    Frame();
    EXPECT_EQ(journal.back(), "drag 50.000000,0.000000") << "a moving frame gets no zero drag";
    // One entry is the zero drag of the first frame and the other the real move; a zero drag for
    // the moving frame would make three.
    EXPECT_EQ(journal.size(), 2u);
    Frame();
    EXPECT_EQ(journal.back(), "drag 0.000000,0.000000");
    pointer->PointerUp({150, 100});
    journal.clear();
    Frames(3);
    EXPECT_TRUE(journal.empty()) << "nothing once released";
}

TEST_F(TouchAreaTest, SimulateClickUsesThePolledPointerWhateverTheFlags) {
    // The polled pointer is put at a different place from the dispatcher's, which ends at (150,
    // 100), so the expected 250 and 500 show which of the two was read.
    Engine::Scene::Current()->Pointer().SetPointer(false, {250, 500});
    Frame();
    pointer->PointerDown({100, 100});
    pointer->PointerMove({150, 100});  // a drag is under way
    journal.clear();
    area->SimulateClick();
    EXPECT_EQ(journal, (std::vector<std::string>{"click screen 250.000000,500.000000", "click 0.250000,0.500000"}));
}

}  // namespace

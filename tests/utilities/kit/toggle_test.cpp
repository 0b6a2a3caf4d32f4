/*
 * Drives a toggle with simulated pointer input through a canvas and an event system, then sets it
 * directly from code, recording each change it reports. Screen state, canvas and node positions
 * are fixed so that pointer pixels map straight onto the toggle's area.
 */
#include "utilities/kit/engine/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/screen.h"
#include "tests/common/scene_fixture.h"

using namespace Engine;

namespace {

class ToggleTest : public Testing::SceneTest {
protected:
    // Screen settings are global, so they are reset before the scene is built and again after it
    // is torn down, leaving nothing for other tests.
    void SetUp() override {
        Screen::Reset();
        Testing::SceneTest::SetUp();
    }
    void TearDown() override {
        Testing::SceneTest::TearDown();
        Screen::Reset();
    }
    Canvas& MakeCanvas() {
        auto& canvas = scene->CreateObject("canvas").AddComponent<Canvas>();
        canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        canvas.Refresh();
        return canvas;
    }
    // A node centred on `center` (screen pixels, canvas scale 1) of the given size.
    RectTransform& Node(const char* name, Transform& parent, Vec2 center, Vec2 size) {
        auto& rect = scene->CreateObject(name, &parent).AddComponent<RectTransform>();
        // Both anchors sit on the same corner of the parent, so the size delta is the full size
        // and the position is counted from that corner.
        rect.SetAnchorMin(Vec2(0));
        rect.SetAnchorMax(Vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        return rect;
    }
};

TEST_F(ToggleTest, ToggleFlipsOnClickThroughTheFrameAndReportsChanges) {
    Canvas& canvas = MakeCanvas();
    scene->CreateObject("events").AddComponent<EventSystem>();
    // Covers 150 to 250 on both axes, so the pointer at (210, 190) is inside.
    auto& node = Node("sound", canvas.GetTransform(), {200, 200}, {100, 100});
    auto& toggle = node.GetSceneObject().AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle.ValueChanged.Subscribe([&](bool on) { changes.push_back(on); });

    // Press and release need a frame each; without the one in between, the press would never be
    // seen.
    Engine::Scene::Current()->Pointer().SetPointer(true, {210, 190});
    Frame();
    EXPECT_TRUE(changes.empty()) << "a toggle flips on release";
    Engine::Scene::Current()->Pointer().SetPointer(false, {210, 190});
    Frame();
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_TRUE(toggle.IsOn());

    // The toggle is already on, so this reports nothing. The silent switch to off reports nothing
    // either, but it does change the state, which is why the next SetIsOn(true) counts as a
    // change.
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

}  // namespace

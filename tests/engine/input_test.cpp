#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/screen.h"
#include "tests/common/scene_fixture.h"

using namespace Engine;

namespace {

class InputTest : public Testing::SceneTest {
protected:
    // "P" pressed, "H" held, "R" released, "-" none, as seen during the frame.
    std::string State() const {
        const Input& pointer = scene->Pointer();
        if (pointer.PointerPressed()) return pointer.PointerHeld() ? "P" : "P?";
        if (pointer.PointerReleased()) return pointer.PointerHeld() ? "R?" : "R";
        return pointer.PointerHeld() ? "H" : "-";
    }
    std::string FrameState() {
        Frame();
        return State();
    }
};

TEST_F(InputTest, PressAndReleaseLastExactlyOneFrame) {
    std::vector<std::string> seen;
    scene->Pointer().SetPointer(true, {10, 20});
    seen.push_back(FrameState());
    seen.push_back(FrameState());
    scene->Pointer().SetPointer(true, {30, 40});
    seen.push_back(FrameState());
    EXPECT_EQ(scene->Pointer().PointerPosition(), Vec2(30, 40));
    scene->Pointer().SetPointer(false, {30, 40});
    seen.push_back(FrameState());
    seen.push_back(FrameState());
    EXPECT_EQ(seen, (std::vector<std::string>{"P", "H", "H", "R", "-"}));
    EXPECT_EQ(scene->Pointer().PointerPosition(), Vec2(30, 40));
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsItsPressAndThenItsRelease) {
    scene->Pointer().SetPointer(false, {1, 1});
    scene->Pointer().SetPointer(true, {5, 5});
    scene->Pointer().SetPointer(false, {5, 5});
    EXPECT_EQ(FrameState(), "P");
    EXPECT_EQ(scene->Pointer().PointerPosition(), Vec2(5, 5));
    EXPECT_EQ(FrameState(), "R");
    EXPECT_EQ(FrameState(), "-");
}

// Moves that came with the press used to be merged into the press frame, and moves that came
// with the release rode on the release frame, so a flick between two frames never showed any
// travel on a held frame. Now the press frame keeps the touch-down point and the release waits
// for one held frame at the release point.
TEST_F(InputTest, AFlickBetweenTwoFramesShowsItsTravelOnAHeldFrame) {
    scene->Pointer().SetPointer(false, {1, 1});
    scene->Pointer().SetPointer(true, {5, 5});
    scene->Pointer().SetPointer(true, {6, 6});
    scene->Pointer().SetPointer(true, {9, 9});
    scene->Pointer().SetPointer(false, {9, 9});
    std::vector<std::string> seen;
    std::vector<Vec2> at;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(FrameState());
        at.push_back(scene->Pointer().PointerPosition());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"P", "H", "R", "-"}));
    EXPECT_EQ(at, (std::vector<Vec2>{{5, 5}, {9, 9}, {9, 9}, {9, 9}}));

    // A release away from the last position seen is travel too.
    scene->Pointer().SetPointer(true, {0, 0});
    EXPECT_EQ(FrameState(), "P");
    scene->Pointer().SetPointer(false, {4, 0});
    EXPECT_EQ(FrameState(), "H");
    EXPECT_EQ(scene->Pointer().PointerPosition(), Vec2(4, 0));
    EXPECT_EQ(FrameState(), "R");
}

struct Reader : Cloneable<Reader> {
    EDGEFALL_COMPONENT_KIND(Reader, Component);

    std::vector<bool> pressed;
    void Update() override { pressed.push_back(GetScene()->Pointer().PointerPressed()); }
};

TEST_F(InputTest, StateIsReadableFromComponentsDuringTheFrame) {
    auto& reader = Host<Reader>();
    Frame();  // Start, then the first Update
    scene->Pointer().SetPointer(true, {0, 0});
    Frames(2);
    EXPECT_EQ(reader.pressed, (std::vector<bool>{false, true, false}));
}

TEST(ScreenTest, KeepsTheLastUsableSizeAndReadsNegativeDpiAsUnknown) {
    Screen::Reset();
    Screen::SetSize(800, 600);
    Screen::SetSize(0, 0);  // a minimised window
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    Screen::SetDpi(-3);
    EXPECT_EQ(Screen::Dpi(), 0);
    Screen::Reset();
}

}  // namespace

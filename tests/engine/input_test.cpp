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
    void SetUp() override {
        Input::Reset();
        Testing::SceneTest::SetUp();
    }
    void TearDown() override {
        Testing::SceneTest::TearDown();
        Input::Reset();
    }
    // "P" pressed, "H" held, "R" released, "-" none, as seen during the frame.
    static std::string State() {
        if (Input::PointerPressed()) return Input::PointerHeld() ? "P" : "P?";
        if (Input::PointerReleased()) return Input::PointerHeld() ? "R?" : "R";
        return Input::PointerHeld() ? "H" : "-";
    }
    std::string FrameState() {
        Frame();
        return State();
    }
};

TEST_F(InputTest, PressAndReleaseLastExactlyOneFrame) {
    std::vector<std::string> seen;
    Input::SetPointer(true, {10, 20});
    seen.push_back(FrameState());
    seen.push_back(FrameState());
    Input::SetPointer(true, {30, 40});
    seen.push_back(FrameState());
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 40));
    Input::SetPointer(false, {30, 40});
    seen.push_back(FrameState());
    seen.push_back(FrameState());
    EXPECT_EQ(seen, (std::vector<std::string>{"P", "H", "H", "R", "-"}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 40));
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsItsPressAndThenItsRelease) {
    Input::SetPointer(false, {1, 1});
    Input::SetPointer(true, {5, 5});
    Input::SetPointer(false, {5, 5});
    EXPECT_EQ(FrameState(), "P");
    EXPECT_EQ(Input::PointerPosition(), Vec2(5, 5));
    EXPECT_EQ(FrameState(), "R");
    EXPECT_EQ(FrameState(), "-");
}

// Moves that came with the press used to be merged into the press frame, and moves that came
// with the release rode on the release frame, so a flick between two frames never showed any
// travel on a held frame. Now the press frame keeps the touch-down point and the release waits
// for one held frame at the release point.
TEST_F(InputTest, AFlickBetweenTwoFramesShowsItsTravelOnAHeldFrame) {
    Input::SetPointer(false, {1, 1});
    Input::SetPointer(true, {5, 5});
    Input::SetPointer(true, {6, 6});
    Input::SetPointer(true, {9, 9});
    Input::SetPointer(false, {9, 9});
    std::vector<std::string> seen;
    std::vector<Vec2> at;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(FrameState());
        at.push_back(Input::PointerPosition());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"P", "H", "R", "-"}));
    EXPECT_EQ(at, (std::vector<Vec2>{{5, 5}, {9, 9}, {9, 9}, {9, 9}}));

    // A release away from the last position seen is travel too.
    Input::SetPointer(true, {0, 0});
    EXPECT_EQ(FrameState(), "P");
    Input::SetPointer(false, {4, 0});
    EXPECT_EQ(FrameState(), "H");
    EXPECT_EQ(Input::PointerPosition(), Vec2(4, 0));
    EXPECT_EQ(FrameState(), "R");
}

TEST_F(InputTest, StateIsReadableFromComponentsDuringTheFrame) {
    struct Reader : Cloneable<Reader> {
        std::vector<bool> pressed;
        void Update() override { pressed.push_back(Input::PointerPressed()); }
    };
    auto& reader = Host<Reader>();
    Frame();  // Start, then the first Update
    Input::SetPointer(true, {0, 0});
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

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
    Input::SetPointer(false, {35, 45});
    seen.push_back(FrameState());
    seen.push_back(FrameState());
    EXPECT_EQ(seen, (std::vector<std::string>{"P", "H", "H", "R", "-"}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(35, 45));
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsItsPressAndThenItsRelease) {
    Input::SetPointer(false, {1, 1});
    Input::SetPointer(true, {5, 5});
    Input::SetPointer(true, {6, 6});
    Input::SetPointer(false, {7, 7});
    EXPECT_EQ(FrameState(), "P");
    EXPECT_EQ(Input::PointerPosition(), Vec2(6, 6)) << "moves before the release belong to the press frame";
    EXPECT_EQ(FrameState(), "R");
    EXPECT_EQ(Input::PointerPosition(), Vec2(7, 7));
    EXPECT_EQ(FrameState(), "-");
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

// The interface button and the settings panel, fed by the pointer dispatcher: what counts as a
// click, a button that is not interactable, the hint's pulse and its still form, and the
// panel's reset that asks first.

#include "ui/button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/pointer_dispatcher.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "tests/common/scene_fixture.h"
#include "ui/play_controls.h"
#include "ui/settings_panel.h"

namespace {

using Engine::Vec2;

// Buttons of 200 x 200 pixels on a 1000 x 2000 screen.
class ButtonTest : public Testing::SceneTest {
protected:
    // The base class goes first because the scene it provides is used below. The screen size is
    // set before the canvas refreshes, and constant pixel size makes canvas units equal screen
    // pixels, so the tests can tap at the same coordinates they place buttons at.
    void SetUp() override {
        SceneTest::SetUp();
        Engine::Screen::SetSize(1000, 2000);
        canvas = &scene->CreateObject("canvas").AddComponent<Engine::Canvas>();
        canvas->SetScaleMode(Engine::CanvasScaleMode::ConstantPixelSize);
        canvas->Refresh();
        pointer = std::make_unique<Engine::PointerDispatcher>(*scene);
    }

    UI::Button& MakeButton(Engine::Transform& parent, Vec2 centre) {
        auto& rect = scene->CreateObject("button", &parent).AddComponent<Engine::RectTransform>();
        // Both anchors sit on the parent's zero corner, so the position is measured from there and
        // the size delta is the whole size. A button centred on (500, 500) covers 400 to 600 on
        // each axis.
        rect.SetAnchorMin(Vec2(0));
        rect.SetAnchorMax(Vec2(0));
        rect.SetSizeDelta(Vec2(200));
        rect.SetAnchoredPosition(centre);
        auto& button = rect.GetSceneObject().AddComponent<UI::Button>();
        button.background = &rect.GetSceneObject().AddComponent<Engine::Image>();
        // The plain and the hint colour share no channel, so a single red or blue value tells
        // which one is shown.
        button.color = {0, 0, 1, 1};
        button.hintColor = {1, 0, 0, 1};
        return button;
    }
    UI::Button& MakeButton(Vec2 centre = {500, 500}) { return MakeButton(canvas->GetTransform(), centre); }
    // Counts the button's clicks from now on.
    static std::shared_ptr<int> CountClicks(UI::Button& button) {
        // The callback holds its own share of the counter, so it stays valid after this function
        // returns and for as long as the subscription lives.
        auto count = std::make_shared<int>(0);
        button.Clicked().Subscribe([count] { ++*count; });
        return count;
    }
    // Press and release fall on the same point with no move between them, so this cannot be taken
    // for a drag.
    void Tap(Vec2 at) {
        pointer->PointerDown(at);
        pointer->PointerUp(at);
    }

    Engine::Canvas* canvas = nullptr;
    std::unique_ptr<Engine::PointerDispatcher> pointer;
};

TEST_F(ButtonTest, APressAndReleaseOnItClicksButADragOrADisabledButtonDoesNot) {
    UI::Button& button = MakeButton();
    const std::shared_ptr<int> clicks = CountClicks(button);
    Frame();
    Tap({500, 500});
    EXPECT_EQ(*clicks, 1);

    Tap({900, 1500});
    EXPECT_EQ(*clicks, 1) << "elsewhere";

    // Both ends lie within the button's 400 to 600, so it is the 100 pixels of travel that rule
    // out the click, not the place of release.
    pointer->PointerDown({450, 500});
    pointer->PointerMove({550, 500});  // past the drag threshold, still on the button
    pointer->PointerUp({550, 500});
    EXPECT_EQ(*clicks, 1) << "a swipe across it";

    button.SetInteractable(false);
    // The dimming shows at once, with no frame in between.
    EXPECT_EQ(button.background->Color().a, UI::Button::DisabledAlpha);
    Tap({500, 500});
    EXPECT_EQ(*clicks, 1);
    button.SetInteractable(true);
    EXPECT_EQ(button.background->Color().a, 1);
    Tap({500, 500});
    // The count rises by exactly one: the tap made while the button was disabled was not kept for
    // later.
    EXPECT_EQ(*clicks, 2);
}

TEST_F(ButtonTest, AHintPulsesOrUnderReducedMotionOnlyChangesColour) {
    UI::Button& button = MakeButton();
    Frame();
    button.SetHint(true, false);
    EXPECT_EQ(button.background->Color().r, 1);
    // Starts at the resting scale, so a button that never grows leaves it at 1 and fails the check
    // below.
    float largest = 1;
    for (int i = 0; i < 8; ++i) {
        Frame();
        largest = std::max(largest, button.GetTransform().LocalScale().x);
    }
    // A full pulse takes 8 frames of 1/8 s and peaks half way.
    EXPECT_NEAR(largest, 1 + UI::Button::PulseGrowth, 1e-4f);

    // The second argument asks for the still form. The scale has to be 1 straight after the call,
    // and the frames that follow must not start the pulse again.
    button.SetHint(true, true);
    EXPECT_EQ(button.GetTransform().LocalScale().x, 1);
    Frames(3);
    EXPECT_EQ(button.GetTransform().LocalScale().x, 1) << "still";
    EXPECT_EQ(button.background->Color().r, 1) << "but coloured";

    button.SetHint(false, true);
    // Ending the hint brings back the plain blue without waiting for a frame.
    EXPECT_EQ(button.background->Color().b, 1);
    EXPECT_FALSE(button.Hinting());
}

TEST_F(ButtonTest, TheSettingsPanelAsksBeforeItResetsAndReportsEachSwitch) {
    Engine::SceneObject& root = scene->CreateObject("panel", &canvas->GetTransform());
    auto& rect = root.AddComponent<Engine::RectTransform>();
    // Anchors from corner to corner with no extra size stretch the panel over the canvas, so
    // positions inside it equal screen pixels, as they do for buttons placed directly on the
    // canvas.
    rect.SetAnchorMin(Vec2(0));
    rect.SetAnchorMax(Vec2(1));
    rect.SetSizeDelta(Vec2(0));
    root.SetActive(false);
    auto& panel = root.AddComponent<UI::SettingsPanel>();
    // The rows are 300 apart and the buttons 200 high, which leaves gaps of 100. Confirm and
    // cancel share a row at x 200 and 500, so a tap reaches one button at most.
    panel.soundButton = &MakeButton(root.GetTransform(), {200, 1800});
    panel.vibrationButton = &MakeButton(root.GetTransform(), {200, 1500});
    panel.resetButton = &MakeButton(root.GetTransform(), {200, 1200});
    panel.confirmResetButton = &MakeButton(root.GetTransform(), {200, 900});
    panel.cancelResetButton = &MakeButton(root.GetTransform(), {500, 900});
    panel.closeButton = &MakeButton(root.GetTransform(), {200, 600});
    // A single list for all events, so the final comparison checks their order as well as their
    // number.
    std::vector<std::string> heard;
    panel.SoundChanged().Subscribe([&](bool on) { heard.push_back(on ? "sound on" : "sound off"); });
    panel.ResetConfirmed().Subscribe([&] { heard.push_back("reset"); });
    panel.Closed().Subscribe([&] { heard.push_back("closed"); });

    panel.Open({true, false, true, false});
    Frame();
    EXPECT_FALSE(panel.vibrationButton->GetSceneObject().ActiveSelf()) << "no device to vibrate";
    EXPECT_FALSE(panel.confirmResetButton->GetSceneObject().ActiveSelf());
    // Sound begins switched on, so the first tap reports off and the second on.
    Tap({200, 1800});
    Tap({200, 1800});
    // The first tap on reset only brings up the question. Were it to reset at once, the final list
    // would hold an extra entry.
    Tap({200, 1200});
    EXPECT_TRUE(panel.AskingToConfirm());
    EXPECT_FALSE(panel.resetButton->GetSceneObject().ActiveSelf());
    Tap({500, 900});  // cancel
    EXPECT_FALSE(panel.AskingToConfirm());
    Tap({200, 900});  // the confirmation is hidden again: nothing there
    // The second round asks again and confirms, then closes. Of the two taps at the confirm
    // button's place, only this round's may produce a reset.
    Tap({200, 1200});
    Tap({200, 900});
    Tap({200, 600});
    EXPECT_EQ(heard, (std::vector<std::string>{"sound off", "sound on", "reset", "closed"}));
    EXPECT_FALSE(panel.IsOpen());
}

// The text functions are static and need no scene, so the fixture is not used. A count of 1 takes
// the singular, a missing par drops its half of the line, and a rating of 2 shows two filled stars
// and one hollow; without a rating the stars are left out.
TEST(PlayControlsTextTest, ResultAndBestLines) {
    EXPECT_EQ(UI::PlayControls::ResultText(1, 1), "1 swipe \u00b7 par 1");
    EXPECT_EQ(UI::PlayControls::ResultText(9, std::nullopt), "9 swipes");
    EXPECT_EQ(UI::PlayControls::BestText(6, 2), "best 6 \u2605\u2605\u2606");
    EXPECT_EQ(UI::PlayControls::BestText(6, std::nullopt), "best 6");
}

}  // namespace

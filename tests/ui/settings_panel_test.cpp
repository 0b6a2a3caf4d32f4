// The settings panel as the interface templates build it: its rows stack without gaps, and the
// destructive answer of the reset question does not look like the safe one.

#include "ui/settings_panel.h"

#include <gtest/gtest.h>

#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "tests/ui/ui_test.h"

namespace {

class SettingsPanelTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = Place().GetSceneObject().GetComponentInChildren<UI::SettingsPanel>(true);
        ASSERT_NE(panel, nullptr);
    }
    static float Y(const Engine::Component* c) {
        return c->GetSceneObject().GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    }
    float CardHeight() const { return panel->card->SizeDelta().y; }

    UI::SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, RowsStackWithoutGapsAndTheCardFitsThem) {
    UI::SettingsPanel::Values values;
    values.vibrationAvailable = true;
    panel->Open(values);
    const float step = Y(panel->soundButton.Get()) - Y(panel->motionButton.Get());
    ASSERT_GT(step, 0);
    EXPECT_EQ(Y(panel->motionButton.Get()) - Y(panel->vibrationButton.Get()), step);
    EXPECT_EQ(Y(panel->vibrationButton.Get()) - Y(panel->resetButton.Get()), step);
    EXPECT_EQ(Y(panel->resetButton.Get()) - Y(panel->closeButton.Get()), step);
    const float withVibration = CardHeight();
    EXPECT_GT(withVibration, -Y(panel->closeButton.Get())) << "the last row lies on the card";

    values.vibrationAvailable = false;
    panel->Open(values);
    EXPECT_EQ(Y(panel->motionButton.Get()) - Y(panel->resetButton.Get()), step) << "no gap where vibration was";
    EXPECT_EQ(CardHeight(), withVibration - step);

    // Asking: the question takes the reset row's place and the answers get a row of their own.
    panel->resetButton->Clicked().Raise();
    ASSERT_TRUE(panel->AskingToConfirm());
    EXPECT_EQ(Y(panel->confirmText.Get()), Y(panel->motionButton.Get()) - step);
    EXPECT_EQ(Y(panel->confirmResetButton.Get()), Y(panel->confirmText.Get()) - step);
    EXPECT_EQ(Y(panel->cancelResetButton.Get()), Y(panel->confirmResetButton.Get()));
    EXPECT_EQ(CardHeight(), withVibration) << "one row more again";
    EXPECT_NE(panel->confirmResetButton->color, panel->cancelResetButton->color) << "reset does not look like cancel";
}

}  // namespace

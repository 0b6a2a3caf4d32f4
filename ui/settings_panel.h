#pragma once
// The settings panel: a card over a dimmed backdrop (which catches the pointer, so nothing under
// it is touched while the panel is open) with a switch each for sound, reduced motion and
// vibration (shown only where the device can vibrate), a reset of the player's progress that
// asks for a confirmation first, and a close button.
//
// The panel keeps no settings of its own: Open shows the values it is given, and every change
// is raised as an event for the game to apply and store.

#include <string>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "ui/button.h"

namespace UI {

class SettingsPanel final : public Engine::Cloneable<SettingsPanel> {
public:
    struct Values {
        bool soundOn = true;
        bool reducedMotion = false;
        bool vibrationOn = true;
        bool vibrationAvailable = false;
    };

    Engine::Ref<Button> soundButton;
    Engine::Ref<Button> motionButton;
    Engine::Ref<Button> vibrationButton;
    Engine::Ref<Button> resetButton;
    // The confirmation: its question and two answers, shown in place of the reset button.
    Engine::Ref<Engine::Text> confirmText;
    Engine::Ref<Button> confirmResetButton;
    Engine::Ref<Button> cancelResetButton;
    Engine::Ref<Button> closeButton;
    // The card the rows stand on. The rows are stacked from firstRowY (from the card's top) down,
    // rowStep apart, the hidden ones taking no room; the card ends cardMargin below the last.
    Engine::Ref<Engine::RectTransform> card;
    float firstRowY = 0;
    float rowStep = 0;
    float cardMargin = 0;

    SettingsPanel() = default;
    // A copy takes the designer's fields only.
    SettingsPanel(const SettingsPanel& other);

    // Buttons are listened to from the panel's first activation on.
    void Awake() override;

    void Open(const Values& values);
    void Close();
    bool IsOpen() const;
    const Values& Shown() const { return values; }
    bool AskingToConfirm() const { return asking; }

    // Each with the new value.
    Engine::Event<bool>& SoundChanged() { return soundChanged; }
    Engine::Event<bool>& ReducedMotionChanged() { return reducedMotionChanged; }
    Engine::Event<bool>& VibrationChanged() { return vibrationChanged; }
    Engine::Event<>& ResetConfirmed() { return resetConfirmed; }
    Engine::Event<>& Closed() { return closed; }

    // "Sound: on", "Reduced motion: off", ...
    static std::string SwitchText(const char* name, bool on);

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Listen(const Engine::Ref<Button>& button, void (SettingsPanel::*handler)());
    void OnSound();
    void OnMotion();
    void OnVibration();
    void OnReset();
    void OnConfirm();
    void OnCancel();
    void Refresh();
    void Layout();

    Values values;
    bool asking = false;
    Engine::Event<bool> soundChanged;
    Engine::Event<bool> reducedMotionChanged;
    Engine::Event<bool> vibrationChanged;
    Engine::Event<> resetConfirmed;
    Engine::Event<> closed;
};

}  // namespace UI

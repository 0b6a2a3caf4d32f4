#pragma once
// The settings panel: a card over a dimmed backdrop (which catches the pointer, so nothing under
// it is touched while the panel is open) with a switch each for sound, reduced motion, vibration
// (shown only where the device can vibrate) and sharing play data with the studio (shown only
// where the studio asks for it), the player's progress as a code to copy and one to paste (shown
// only where the platform can hand a text over), a reset of the player's progress that asks for a
// confirmation first, a way to the level map, and a close button.
//
// The panel keeps no settings of its own: Open shows the values it is given, and every change
// is raised as an event for the game to apply and store.

#include <string>
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "ui/button.h"

namespace UI {

class SettingsPanel final : public Engine::Cloneable<SettingsPanel> {
public:
    EDGEFALL_COMPONENT_KIND(SettingsPanel, Engine::Component);

    struct Values {
        bool soundOn = true;
        bool reducedMotion = false;
        bool vibrationOn = true;
        bool vibrationAvailable = false;
        bool sharePlayData = false;
        bool sharingAvailable = false;
        bool codeAvailable = false;
    };

    Engine::Ref<Button> soundButton;
    Engine::Ref<Button> motionButton;
    Engine::Ref<Button> vibrationButton;
    Engine::Ref<Button> sharingButton;
    Engine::Ref<Button> copyCodeButton;
    Engine::Ref<Button> pasteCodeButton;
    // What came of the last copy or paste, in a row of its own under them; hidden until then.
    Engine::Ref<Engine::Text> codeText;
    Engine::Ref<Button> resetButton;
    // The confirmation: its question and two answers, shown in place of the reset button.
    Engine::Ref<Engine::Text> confirmText;
    Engine::Ref<Button> confirmResetButton;
    Engine::Ref<Button> cancelResetButton;
    Engine::Ref<Button> closeButton;
    Engine::Ref<Button> levelMapButton;
    // The card the rows stand on. The rows are stacked from firstRowY (from the card's top) down,
    // rowStep apart, the hidden ones taking no room; the card ends cardMargin below the last.
    Engine::Ref<Engine::RectTransform> card;
    float firstRowY = 0;
    float rowStep = 0;
    float cardMargin = 0;
    // The card grows until its rows (rowHeight high as designed) are thumb-sized: the larger of
    // minimumInches and minimumPoints (ThumbUnits). Where the grown column of rows is too tall for
    // a screen wider than tall, the rows stand in two columns, each row columnRowWidth wide.
    float rowHeight = 120;
    float minimumInches = 0.3f;
    float minimumPoints = 48;
    float columnRowWidth = 600;

    SettingsPanel() = default;
    // A copy takes the designer's fields only.
    SettingsPanel(const SettingsPanel& other);

    // Buttons are listened to from the panel's first activation on.
    void Awake() override;
    // Lays the card out again when the screen changes under the open panel.
    void Update() override;

    void Open(const Values& values);
    void Close();
    bool IsOpen() const;
    const Values& Shown() const { return values; }
    bool AskingToConfirm() const { return asking; }
    // Says what came of a copy or paste of the progress code, until the panel is opened again.
    void ShowCodeMessage(const std::string& text);

    // Each with the new value.
    Engine::Event<bool>& SoundChanged() { return soundChanged; }
    Engine::Event<bool>& ReducedMotionChanged() { return reducedMotionChanged; }
    Engine::Event<bool>& VibrationChanged() { return vibrationChanged; }
    Engine::Event<bool>& SharingChanged() { return sharingChanged; }
    Engine::Event<>& ResetConfirmed() { return resetConfirmed; }
    // The player asked to copy their progress as a code, or to paste one in.
    Engine::Event<>& CopyCodeAsked() { return copyCodeAsked; }
    Engine::Event<>& PasteCodeAsked() { return pasteCodeAsked; }
    // The player asked for the level map; the panel stays open for the game to close.
    Engine::Event<>& LevelMapAsked() { return levelMapAsked; }
    Engine::Event<>& Closed() { return closed; }

    // "Sound: on", "Reduced motion: off", ...
    static std::string SwitchText(const char* name, bool on);

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Listen(const Engine::Ref<Button>& button, void (SettingsPanel::*handler)());
    void OnSound();
    void OnMotion();
    void OnVibration();
    void OnSharing();
    void OnReset();
    void OnConfirm();
    void OnCancel();
    void OnLevelMap();
    void OnCopyCode();
    void OnPasteCode();
    void Refresh();
    void Layout();
    std::vector<Engine::Component*> Parts() const;
    // The room the card has (the panel's veil fills the canvas) and a thumb's size, in canvas units.
    Engine::Vec2 Room() const;
    float Thumb() const;
    // Where each row's parts stand across the card, and how wide they are, as designed.
    struct Across {
        Engine::Ref<Engine::RectTransform> rect;
        float x = 0;
        float width = 0;
    };

    Values values;
    std::vector<Across> designed;
    float designedCardWidth = 0;
    float designedRowWidth = 0;
    // The room and the thumb's size the card was last laid out for.
    Engine::Vec2 laidOutRoom{0};
    float laidOutThumb = 0;
    bool asking = false;
    Engine::Event<bool> soundChanged;
    Engine::Event<bool> reducedMotionChanged;
    Engine::Event<bool> vibrationChanged;
    Engine::Event<bool> sharingChanged;
    Engine::Event<> resetConfirmed;
    Engine::Event<> copyCodeAsked;
    Engine::Event<> pasteCodeAsked;
    Engine::Event<> levelMapAsked;
    Engine::Event<> closed;
};

}  // namespace UI

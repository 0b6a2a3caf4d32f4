/*
 * Drives a panel drawn from two pieces of state, the switch values and whether the reset question
 * is being asked. Awake ties the buttons to their handlers; the switch and reset handlers change
 * the state, then call Refresh, which rewrites labels, shows or hides rows and lays out the card.
 * Events are raised last, once the panel already shows its new state.
 */
#include "ui/settings_panel.h"

#include <initializer_list>

#include "engine/scene_object.h"

namespace UI {
namespace {

void SetActive(Engine::Component* component, bool active) {
    if (component) component->GetSceneObject().SetActive(active);
}

void SetLabel(const Engine::Ref<Button>& button, const std::string& text) {
    if (Button* b = button.Get()) {
        if (Engine::Text* label = b->label.Get()) label->SetText(text);
    }
}

}  // namespace

// The values, the question and the events start afresh in the copy, so it has none of the source's
// listeners. A new designer field has to be added to this list, or copies will silently get its
// default.
SettingsPanel::SettingsPanel(const SettingsPanel& other)
    : Cloneable(other),
      soundButton(other.soundButton),
      motionButton(other.motionButton),
      vibrationButton(other.vibrationButton),
      resetButton(other.resetButton),
      confirmText(other.confirmText),
      confirmResetButton(other.confirmResetButton),
      cancelResetButton(other.cancelResetButton),
      closeButton(other.closeButton),
      levelMapButton(other.levelMapButton),
      card(other.card),
      firstRowY(other.firstRowY),
      rowStep(other.rowStep),
      cardMargin(other.cardMargin) {}

std::string SettingsPanel::SwitchText(const char* name, bool on) {
    return std::string(name) + ": " + (on ? "on" : "off");
}

void SettingsPanel::Listen(const Engine::Ref<Button>& button, void (SettingsPanel::*handler)()) {
    Button* b = button.Get();
    if (!b) return;
    // The handler goes through a reference looked up at each click, not a captured `this`, so a
    // click that finds the panel gone does nothing.
    const Engine::Ref<SettingsPanel> self(this);
    b->Clicked().Subscribe([self, handler] {
        if (SettingsPanel* panel = self.Get()) (panel->*handler)();
    });
}

// Meant to run once per panel: a second round of subscriptions would flip a switch twice per
// click, leaving it where it was.
void SettingsPanel::Awake() {
    Listen(soundButton, &SettingsPanel::OnSound);
    Listen(motionButton, &SettingsPanel::OnMotion);
    Listen(vibrationButton, &SettingsPanel::OnVibration);
    Listen(resetButton, &SettingsPanel::OnReset);
    Listen(confirmResetButton, &SettingsPanel::OnConfirm);
    Listen(cancelResetButton, &SettingsPanel::OnCancel);
    Listen(closeButton, &SettingsPanel::Close);
    Listen(levelMapButton, &SettingsPanel::OnLevelMap);
}

void SettingsPanel::Open(const Values& shown) {
    values = shown;
    // A question left unanswered at an earlier opening does not come back.
    asking = false;
    GetSceneObject().SetActive(true);
    Refresh();
}

void SettingsPanel::Close() {
    // Closing a closed panel raises nothing, so listeners hear of each closing once.
    if (!IsOpen()) return;
    asking = false;
    GetSceneObject().SetActive(false);
    closed.Raise();
}

bool SettingsPanel::IsOpen() const { return GetSceneObject().ActiveSelf(); }

// As in the other two switches, the flip and the redraw precede the event, so a listener reading
// Shown gets the new value, and one calling Open has the last word.
void SettingsPanel::OnSound() {
    values.soundOn = !values.soundOn;
    Refresh();
    soundChanged.Raise(values.soundOn);
}

void SettingsPanel::OnMotion() {
    values.reducedMotion = !values.reducedMotion;
    Refresh();
    reducedMotionChanged.Raise(values.reducedMotion);
}

void SettingsPanel::OnVibration() {
    values.vibrationOn = !values.vibrationOn;
    Refresh();
    vibrationChanged.Raise(values.vibrationOn);
}

void SettingsPanel::OnLevelMap() { levelMapAsked.Raise(); }

// Only brings up the question; no event is raised until OnConfirm.
void SettingsPanel::OnReset() {
    asking = true;
    Refresh();
}

void SettingsPanel::OnConfirm() {
    asking = false;
    Refresh();
    resetConfirmed.Raise();
}

void SettingsPanel::OnCancel() {
    asking = false;
    Refresh();
}

void SettingsPanel::Refresh() {
    SetLabel(soundButton, SwitchText("Sound", values.soundOn));
    SetLabel(motionButton, SwitchText("Reduced motion", values.reducedMotion));
    SetLabel(vibrationButton, SwitchText("Vibration", values.vibrationOn));
    SetActive(vibrationButton.Get(), values.vibrationAvailable);
    SetActive(resetButton.Get(), !asking);
    SetActive(confirmText.Get(), asking);
    SetActive(confirmResetButton.Get(), asking);
    SetActive(cancelResetButton.Get(), asking);
    // Has to come after the visibility changes above, since the layout skips inactive rows.
    Layout();
}

void SettingsPanel::Layout() {
    Engine::RectTransform* cardRect = card.Get();
    if (!cardRect) return;
    float y = firstRowY;
    // Moves a part vertically only, keeping its designed x, and tells whether it takes up room. An
    // active part without a RectTransform still counts.
    const auto place = [&y](Engine::Component* row) {
        if (!row || !row->GetSceneObject().ActiveSelf()) return false;
        if (auto* rect = row->GetSceneObject().GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        }
        return true;
    };
    const auto row = [&](std::initializer_list<Engine::Component*> parts) {
        bool shown = false;
        // place stands first so that it runs for every part; the other way round, `||` would skip
        // the second button once the first was shown.
        for (Engine::Component* part : parts) shown = place(part) || shown;
        if (shown) y -= rowStep;
    };
    row({levelMapButton.Get()});
    row({soundButton.Get()});
    row({motionButton.Get()});
    row({vibrationButton.Get()});
    // These two share a row because Refresh shows one or the other, so the question appears just
    // where the reset button was.
    row({resetButton.Get(), confirmText.Get()});
    row({confirmResetButton.Get(), cancelResetButton.Get()});
    row({closeButton.Get()});
    // y is already one step past the last shown row, hence the step back. With firstRowY -100,
    // rowStep 80 and five rows, y ends at -500 and the last centre is -420; a cardMargin of 60
    // makes the card 480 high.
    const float bottom = y + rowStep;  // the last row's centre
    cardRect->SetSizeDelta({cardRect->SizeDelta().x, -bottom + cardMargin});
}

void SettingsPanel::RemapReferences(const Engine::CloneMap& map) {
    soundButton = map.Remap(soundButton);
    motionButton = map.Remap(motionButton);
    vibrationButton = map.Remap(vibrationButton);
    resetButton = map.Remap(resetButton);
    confirmText = map.Remap(confirmText);
    confirmResetButton = map.Remap(confirmResetButton);
    cancelResetButton = map.Remap(cancelResetButton);
    closeButton = map.Remap(closeButton);
    levelMapButton = map.Remap(levelMapButton);
    card = map.Remap(card);
}

}  // namespace UI

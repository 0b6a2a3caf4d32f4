/*
 * Keeps a working copy of the values it was opened with, and turns it into labels, visible rows
 * and a card sized to them. A click on a switch flips the copy, refreshes the panel and then
 * raises the event for the game. Refresh ends in Layout, because the rows left visible decide the
 * card's height; Update repeats the layout when the screen changes. Awake has to measure the parts
 * before the first Layout, which places them from those measurements and overwrites their
 * positions and widths.
 */
#include "ui/settings_panel.h"

#include <algorithm>
#include <initializer_list>

#include "engine/canvas.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "ui/thumb_size.h"

namespace UI {
namespace {

void SetActive(Engine::Component* component, bool active) {
    if (component) component->GetSceneObject().SetActive(active);
}

// Does nothing when the button or its label is absent, so a panel may leave a row out.
void SetLabel(const Engine::Ref<Button>& button, const std::string& text) {
    if (Button* b = button.Get()) {
        if (Engine::Text* label = b->label.Get()) label->SetText(text);
    }
}

// The message row's text in lines of at most `width` characters, broken between words (a word
// longer than that stands on a line of its own).
std::string WrapWords(const std::string& text, size_t width) {
    std::string wrapped;
    size_t lineLength = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further space find gives npos, which min cuts to the text's end, so the last
        // word needs no special case.
        const size_t end = std::min(text.find(' ', start), text.size());
        const size_t length = end - start;
        // The 1 is the space that would join the word to the line. At width 34, a line of 30 takes
        // a word of 3 (34 in all), while a word of 4 makes 35 and starts a new line.
        if (lineLength > 0 && lineLength + 1 + length > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped.append(text, start, length);
        lineLength += length;
        start = end + 1;
    }
    return wrapped;
}

}  // namespace

// The values, measurements, pending question and events start afresh in the copy, which measures
// and listens in its own Awake. The references still name the original's parts until
// RemapReferences runs. A new designer's field must be added here too, or clones get its default.
SettingsPanel::SettingsPanel(const SettingsPanel& other)
    : Cloneable(other),
      soundButton(other.soundButton),
      motionButton(other.motionButton),
      vibrationButton(other.vibrationButton),
      sharingButton(other.sharingButton),
      copyCodeButton(other.copyCodeButton),
      pasteCodeButton(other.pasteCodeButton),
      codeText(other.codeText),
      resetButton(other.resetButton),
      confirmText(other.confirmText),
      confirmResetButton(other.confirmResetButton),
      cancelResetButton(other.cancelResetButton),
      closeButton(other.closeButton),
      levelMapButton(other.levelMapButton),
      card(other.card),
      firstRowY(other.firstRowY),
      rowStep(other.rowStep),
      cardMargin(other.cardMargin),
      rowHeight(other.rowHeight),
      minimumInches(other.minimumInches),
      minimumPoints(other.minimumPoints),
      columnRowWidth(other.columnRowWidth) {}

std::string SettingsPanel::SwitchText(const char* name, bool on) {
    return std::string(name) + ": " + (on ? "on" : "off");
}

// The handler finds the panel through a Ref at each click and does nothing if that gives null,
// rather than relying on a captured `this`.
void SettingsPanel::Listen(const Engine::Ref<Button>& button, void (SettingsPanel::*handler)()) {
    Button* b = button.Get();
    if (!b) return;
    const Engine::Ref<SettingsPanel> self(this);
    b->Clicked().Subscribe([self, handler] {
        if (SettingsPanel* panel = self.Get()) (panel->*handler)();
    });
}

void SettingsPanel::Awake() {
    Listen(soundButton, &SettingsPanel::OnSound);
    Listen(motionButton, &SettingsPanel::OnMotion);
    Listen(vibrationButton, &SettingsPanel::OnVibration);
    Listen(sharingButton, &SettingsPanel::OnSharing);
    Listen(copyCodeButton, &SettingsPanel::OnCopyCode);
    Listen(pasteCodeButton, &SettingsPanel::OnPasteCode);
    Listen(resetButton, &SettingsPanel::OnReset);
    Listen(confirmResetButton, &SettingsPanel::OnConfirm);
    Listen(cancelResetButton, &SettingsPanel::OnCancel);
    Listen(closeButton, &SettingsPanel::Close);
    Listen(levelMapButton, &SettingsPanel::OnLevelMap);
    if (const Engine::RectTransform* cardRect = card.Get()) designedCardWidth = cardRect->SizeDelta().x;
    // Across positions and widths are recorded before any layout changes them. Layout moves just
    // the parts found in this list, so one left out of Parts stays where it was designed.
    for (Engine::Component* part : Parts()) {
        if (auto* rect = part ? part->GetSceneObject().GetComponent<Engine::RectTransform>() : nullptr)
            designed.push_back({rect, rect->AnchoredPosition().x, rect->SizeDelta().x});
    }
    // The first measured part stands for the width of every row, so Parts must begin with one that
    // fills its row, not one that shares it.
    if (!designed.empty()) designedRowWidth = designed.front().width;
}

// Layout resizes the card, not the panel's own rect that Room reads, so a layout does not set off
// another one.
void SettingsPanel::Update() {
    if (Room() != laidOutRoom || Thumb() != laidOutThumb) Layout();
}

std::vector<Engine::Component*> SettingsPanel::Parts() const {
    return {levelMapButton.Get(), soundButton.Get(),    motionButton.Get(),       vibrationButton.Get(),
            sharingButton.Get(),  copyCodeButton.Get(), pasteCodeButton.Get(),    codeText.Get(),
            resetButton.Get(),    confirmText.Get(),    confirmResetButton.Get(), cancelResetButton.Get(),
            closeButton.Get()};
}

// A zero room, given when there is no rect, makes Layout keep one column and skip its limits on
// the card's scale.
Engine::Vec2 SettingsPanel::Room() const {
    const auto* area = GetSceneObject().GetComponent<Engine::RectTransform>();
    return area ? area->Size() : Engine::Vec2(0);
}

float SettingsPanel::Thumb() const {
    const Engine::Canvas* canvas = Engine::Canvas::Of(GetSceneObject());
    return ThumbUnits(minimumInches, minimumPoints, canvas ? canvas->ScaleFactor() : 1);
}

// The order matters: the message is emptied first because Refresh hides its row by that, and the
// object is activated before Refresh because the first activation runs Awake, whose measurements
// Layout needs. Opening again also drops a pending reset question.
void SettingsPanel::Open(const Values& shown) {
    values = shown;
    asking = false;
    if (Engine::Text* text = codeText.Get()) text->SetText("");
    GetSceneObject().SetActive(true);
    Refresh();
}

void SettingsPanel::Close() {
    // Closing a closed panel raises no second event.
    if (!IsOpen()) return;
    asking = false;
    GetSceneObject().SetActive(false);
    closed.Raise();
}

bool SettingsPanel::IsOpen() const { return GetSceneObject().ActiveSelf(); }

// The copy and label change before the event is raised, so a listener that calls Shown already
// reads the new value. The other switches keep the same order.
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

void SettingsPanel::OnSharing() {
    values.sharePlayData = !values.sharePlayData;
    Refresh();
    sharingChanged.Raise(values.sharePlayData);
}

void SettingsPanel::OnLevelMap() { levelMapAsked.Raise(); }

void SettingsPanel::OnCopyCode() { copyCodeAsked.Raise(); }

void SettingsPanel::OnPasteCode() { pasteCodeAsked.Raise(); }

void SettingsPanel::ShowCodeMessage(const std::string& text) {
    // As many characters as the row holds at its font size, narrowed into two columns or not.
    constexpr size_t kLineCharacters = 34;
    // The text is set before Refresh, which shows the row once it is not empty and makes room for
    // it on the card.
    if (Engine::Text* label = codeText.Get()) label->SetText(WrapWords(text, kLineCharacters));
    Refresh();
}

// Resets nothing yet: Refresh swaps the button for the question and adds the row of answers below
// it.
void SettingsPanel::OnReset() {
    asking = true;
    Refresh();
}

// The question is withdrawn before the event, so listeners find the panel no longer asking.
void SettingsPanel::OnConfirm() {
    asking = false;
    Refresh();
    resetConfirmed.Raise();
}

void SettingsPanel::OnCancel() {
    asking = false;
    Refresh();
}

// Active states are settled before Layout, which counts rows by them; a state changed afterwards
// would leave a gap or an overlap until the next layout.
void SettingsPanel::Refresh() {
    SetLabel(soundButton, SwitchText("Sound", values.soundOn));
    SetLabel(motionButton, SwitchText("Reduced motion", values.reducedMotion));
    SetLabel(vibrationButton, SwitchText("Vibration", values.vibrationOn));
    SetActive(vibrationButton.Get(), values.vibrationAvailable);
    SetLabel(sharingButton, SwitchText("Share play data", values.sharePlayData));
    SetActive(sharingButton.Get(), values.sharingAvailable);
    SetActive(copyCodeButton.Get(), values.codeAvailable);
    SetActive(pasteCodeButton.Get(), values.codeAvailable);
    const Engine::Text* message = codeText.Get();
    SetActive(codeText.Get(), values.codeAvailable && message && !message->GetText().empty());
    SetActive(resetButton.Get(), !asking);
    SetActive(confirmText.Get(), asking);
    SetActive(confirmResetButton.Get(), asking);
    SetActive(cancelResetButton.Get(), asking);
    Layout();
}

void SettingsPanel::Layout() {
    Engine::RectTransform* cardRect = card.Get();
    if (!cardRect) return;
    laidOutRoom = Room();
    laidOutThumb = Thumb();
    // The rows shown, each with its parts; a hidden row takes no room.
    std::vector<std::vector<Engine::Component*>> rows;
    // Parts in one inner list share a row and its height on the card. The order here is the order
    // down the card, and a pair counts as one row if either part is active.
    for (std::initializer_list<Engine::Component*> parts :
         {std::initializer_list<Engine::Component*>{levelMapButton.Get()},
          {soundButton.Get()},
          {motionButton.Get()},
          {vibrationButton.Get()},
          {sharingButton.Get()},
          {copyCodeButton.Get()},
          {pasteCodeButton.Get()},
          {codeText.Get()},
          {resetButton.Get(), confirmText.Get()},
          {confirmResetButton.Get(), cancelResetButton.Get()},
          {closeButton.Get()}}) {
        std::vector<Engine::Component*> shown;
        for (Engine::Component* part : parts) {
            if (part && part->GetSceneObject().ActiveSelf()) shown.push_back(part);
        }
        if (!shown.empty()) rows.push_back(std::move(shown));
    }
    const auto count = static_cast<int32_t>(rows.size());
    // The card's height for a column of rows. firstRowY is negative, measured down from the top:
    // with -100, a step of 140 and a margin of 90, nine rows need 100 + 8 * 140 + 90 = 1310.
    const auto heightOf = [this](int32_t rowsInColumn) {
        return -firstRowY + static_cast<float>(std::max(rowsInColumn - 1, 0)) * rowStep + cardMargin;
    };
    // The scale that makes a row thumb-high, at least 1: a thumb of 150 over rows of 120 gives
    // 1.25.
    const float grow = rowHeight > 0 ? std::max(1.0f, laidOutThumb / rowHeight) : 1;
    const Engine::Vec2 room = laidOutRoom;
    // The card leaves a rim of the veil around it.
    constexpr float kRoomShare = 0.96f;
    // The rows' labels still fit a row this much narrower than designed.
    constexpr float kNarrowestRow = 0.8f;
    // Height is tested as grown: 1310 * 1.25 = 1637.5 exceeds 96% of a room 1080 high (1036.8), so
    // a wide screen gets two columns.
    const bool twoColumns =
        heightOf(count) * grow > kRoomShare * room.y && count > 1 && room.x > room.y && designedRowWidth > 0;
    // Rounded up, so an odd row goes to the left column: nine rows stand as five and four.
    const int32_t perColumn = twoColumns ? (count + 1) / 2 : count;
    const float sideMargin = (designedCardWidth - designedRowWidth) * 0.5f;
    // In two columns the rows narrow, keeping the card's side margins between and beside them; on
    // a narrow screen a single column narrows too before the whole card shrinks.
    float rowWidth = twoColumns ? columnRowWidth : designedRowWidth;
    if (!twoColumns && grow > 0) {
        // Solves grow * (row + two margins) = 96% of the room for the row. With a room 1080 wide,
        // grow 1.25 and margins of 70, that is 829.4 - 140 = 689.4. Rows designed 760 wide take
        // it, as it lies between 608 and 760; below 608 the final fit shrinks the card instead.
        const float widest = kRoomShare * room.x / grow - 2 * sideMargin;
        rowWidth = std::clamp(widest, kNarrowestRow * designedRowWidth, designedRowWidth);
    }
    const float narrow = designedRowWidth > 0 ? rowWidth / designedRowWidth : 1;
    // Half the distance between the columns' centres. With rows of 600 and margins of 70 it is
    // 335, so the left column ends at -35 and the right begins at 35, one margin apart.
    const float columnX = (columnRowWidth + sideMargin) * 0.5f;
    for (int32_t r = 0; r < count; ++r) {
        const int32_t column = r / std::max(perColumn, 1);
        const float centre = twoColumns ? (column == 0 ? -columnX : columnX) : 0;
        const float y = firstRowY - static_cast<float>(r % std::max(perColumn, 1)) * rowStep;
        for (Engine::Component* part : rows[static_cast<size_t>(r)]) {
            for (const Across& across : designed) {
                Engine::RectTransform* rect = across.rect.Get();
                // A part and its measured rect are different components, so they are matched by
                // the scene object they share.
                if (!rect || &rect->GetSceneObject() != &part->GetSceneObject()) continue;
                // Starts from the designed x and width, not the current ones, so repeated layouts
                // do not narrow the parts further. Scaling both alike keeps a pair's proportions
                // within its row.
                rect->SetAnchoredPosition({centre + across.x * narrow, y});
                rect->SetSizeDelta({across.width * narrow, rect->SizeDelta().y});
            }
        }
    }
    // Three margins in two columns: one at each side and one between. The height follows the left
    // column, which is never the shorter.
    const Engine::Vec2 size{twoColumns ? 2 * columnRowWidth + 3 * sideMargin : rowWidth + 2 * sideMargin,
                            heightOf(perColumn)};
    cardRect->SetSizeDelta(size);
    // Thumb-sized rows where the screen has the room, else as large as it allows.
    float fit = grow;
    // The room outranks the thumb's size, so fit may fall below 1 on a small screen.
    if (size.x > 0 && room.x > 0) fit = std::min(fit, kRoomShare * room.x / size.x);
    if (size.y > 0 && room.y > 0) fit = std::min(fit, kRoomShare * room.y / size.y);
    cardRect->GetTransform().SetLocalScale(Engine::Vec3(fit, fit, 1));
}

// Points a clone at its own parts; a reference missing here would leave it driving the original's.
// The measured rects need no remapping, since a copy starts without them.
void SettingsPanel::RemapReferences(const Engine::CloneMap& map) {
    soundButton = map.Remap(soundButton);
    motionButton = map.Remap(motionButton);
    vibrationButton = map.Remap(vibrationButton);
    sharingButton = map.Remap(sharingButton);
    copyCodeButton = map.Remap(copyCodeButton);
    pasteCodeButton = map.Remap(pasteCodeButton);
    codeText = map.Remap(codeText);
    resetButton = map.Remap(resetButton);
    confirmText = map.Remap(confirmText);
    confirmResetButton = map.Remap(confirmResetButton);
    cancelResetButton = map.Remap(cancelResetButton);
    closeButton = map.Remap(closeButton);
    levelMapButton = map.Remap(levelMapButton);
    card = map.Remap(card);
}

}  // namespace UI

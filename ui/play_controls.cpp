/*
 * Puts play figures into words and switches the matching labels, buttons and signs on or off. The
 * text builders only format their arguments; the Show methods pass the results to labels, where a
 * missing value hides the label. Hint states are remembered here, because each button hint is
 * given the reduced-motion setting when it is set and has to be sent again when that setting
 * changes. Widgets are looked up on each call and skipped when null.
 */
#include "ui/play_controls.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace UI {
namespace {

constexpr const char* kFullStar = "\u2605";
constexpr const char* kEmptyStar = "\u2606";
constexpr int32_t kMaxStars = 3;

std::string Swipes(int32_t count) { return std::to_string(count) + (count == 1 ? " swipe" : " swipes"); }

// Without a value the label is hidden and keeps its old text.
void Show(const Engine::Ref<Engine::Text>& text, std::optional<std::string> value) {
    Engine::Text* label = text.Get();
    if (!label) return;
    if (value) label->SetText(*value);
    label->GetSceneObject().SetActive(value.has_value());
}

}  // namespace

// Always three signs, with out-of-range counts clamped: 2 gives two full stars and an empty one, 5
// gives three full.
std::string PlayControls::StarsText(int32_t stars) {
    stars = std::clamp(stars, 0, kMaxStars);
    std::string text;
    for (int32_t k = 0; k < kMaxStars; ++k) text += k < stars ? kFullStar : kEmptyStar;
    return text;
}

// The word "swipes" appears only without a par: 7 gives "7 swipes", and 7 with par 5 gives "7 ·
// par 5".
std::string PlayControls::StakesText(int32_t swipes, std::optional<int32_t> par) {
    if (!par) return Swipes(swipes);
    std::string text = std::to_string(swipes);
    text += " \u00b7 par ";
    text += std::to_string(*par);
    return text;
}

std::string PlayControls::BestText(int32_t bestSwipes, std::optional<int32_t> stars) {
    // Appended piece by piece: GCC 12 wrongly warns (-Wrestrict) about a literal + std::string here.
    std::string text = "best ";
    text += std::to_string(bestSwipes);
    if (stars) text.append(" ").append(StarsText(*stars));
    return text;
}

// Par and hints are added only when there is something to tell: 12 swipes, par 10 and 1 hint give
// "12 swipes · par 10 · 1 hint".
std::string PlayControls::ResultText(int32_t swipes, std::optional<int32_t> par, int32_t hints) {
    std::string text = Swipes(swipes);
    if (par) text += " \u00b7 par " + std::to_string(*par);
    if (hints > 0) text += " \u00b7 " + std::to_string(hints) + (hints == 1 ? " hint" : " hints");
    return text;
}

void PlayControls::ShowBest(std::optional<int32_t> bestSwipes, std::optional<int32_t> stars) {
    Show(bestText, bestSwipes ? std::optional<std::string>(BestText(*bestSwipes, stars)) : std::nullopt);
}

void PlayControls::ShowStakes(std::optional<int32_t> swipes, std::optional<int32_t> par) {
    Show(stakesText, swipes ? std::optional<std::string>(StakesText(*swipes, par)) : std::nullopt);
    if (Engine::Image* backing = stakesBacking.Get()) {
        // Meeting par exactly is not over it: with par 5, 5 swipes keep the normal colour and 6
        // change it.
        backing->SetColor(swipes && par && *swipes > *par ? overParColor : stakesColor);
        backing->GetSceneObject().SetActive(swipes.has_value());
    }
}

void PlayControls::ShowResult(int32_t swipes, std::optional<int32_t> par, std::optional<int32_t> stars, int32_t hints) {
    Show(resultText, ResultText(swipes, par, hints));
    if (Engine::Text* line = resultText.Get()) line->SetColor(par && swipes > *par ? overParResultColor : resultColor);
    if (StarRow* row = starRow.Get()) {
        // Unknown stars hide the row, while 0 stars still go to Show.
        if (stars) {
            row->Show(*stars);
        } else {
            row->Hide();
        }
    }
}

void PlayControls::SetRestartAvailable(bool available) {
    if (Button* button = restartButton.Get()) button->SetInteractable(available);
}

void PlayControls::SetUndoAvailable(bool available) {
    if (Button* button = undoButton.Get()) button->SetInteractable(available);
}

void PlayControls::SetHintAvailable(bool available) {
    if (Button* button = hintButton.Get()) button->SetInteractable(available);
}

void PlayControls::SetUndoHint(bool on) {
    // Stored even when there is no button, so SetReducedMotion can repeat the current state.
    undoHint = on;
    if (Button* button = undoButton.Get()) button->SetHint(on, reducedMotion);
}

// An arrow replaces the hint button's label and turns its hint on; no value restores HintLabel and
// turns it off.
void PlayControls::ShowHintedSwipe(std::optional<std::string> arrow) {
    swipeHinted = arrow.has_value();
    Button* button = hintButton.Get();
    if (!button) return;
    if (Engine::Text* label = button->label.Get()) label->SetText(arrow.value_or(HintLabel));
    button->SetHint(swipeHinted, reducedMotion);
}

void PlayControls::SetRestartHint(bool stuck) {
    restartHint = stuck;
    if (Button* button = restartButton.Get()) button->SetHint(stuck, reducedMotion);
}

void PlayControls::ShowDeadEnd(bool stuck) {
    if (Engine::RectTransform* sign = deadEndSign.Get()) sign->GetSceneObject().SetActive(stuck);
}

void PlayControls::SetReducedMotion(bool value) {
    // Set before the hints are sent again, since those calls read it.
    reducedMotion = value;
    if (StarRow* row = starRow.Get()) row->SetReducedMotion(value);
    SetRestartHint(restartHint);
    SetUndoHint(undoHint);
    // Goes to the button directly, because ShowHintedSwipe would need the arrow again and only the
    // flag is kept.
    if (Button* button = hintButton.Get()) button->SetHint(swipeHinted, reducedMotion);
}

void PlayControls::RemapReferences(const Engine::CloneMap& map) {
    restartButton = map.Remap(restartButton);
    undoButton = map.Remap(undoButton);
    hintButton = map.Remap(hintButton);
    settingsButton = map.Remap(settingsButton);
    bestText = map.Remap(bestText);
    stakesText = map.Remap(stakesText);
    stakesBacking = map.Remap(stakesBacking);
    resultText = map.Remap(resultText);
    starRow = map.Remap(starRow);
    deadEndSign = map.Remap(deadEndSign);
}

}  // namespace UI

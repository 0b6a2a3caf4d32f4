#pragma once
// The player's controls beside the level bar: restart, undo, hint and the settings button, the
// stakes of the level being played (its swipes so far and its par) and its best result under the
// bar, and the result of a completed level under the completion text (a child of it, so it grows,
// holds and shrinks with it).
//
// It shows what it is told; the game decides when restart and undo are offered and when the
// level is stuck (the restart button then hints) or a hint points at undo or restart.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "ui/button.h"
#include "ui/star_row.h"

namespace UI {

class PlayControls final : public Engine::Cloneable<PlayControls> {
public:
    EDGEFALL_COMPONENT_KIND(PlayControls, Engine::Component);

    // The hint button's own label.
    static constexpr const char* HintLabel = "?";

    Engine::Ref<Button> restartButton;
    Engine::Ref<Button> undoButton;
    Engine::Ref<Button> hintButton;
    Engine::Ref<Button> settingsButton;
    Engine::Ref<Engine::Text> bestText;
    // The stakes' words stand on their own backing, which changes colour once the swipes pass
    // par: three stars are out of reach then, and the player should see it without alarm.
    Engine::Ref<Engine::Text> stakesText;
    Engine::Ref<Engine::Image> stakesBacking;
    Engine::Rgba stakesColor{0, 0, 0, 1};
    Engine::Rgba overParColor{0, 0, 0, 1};
    // The completion's result line, white, and in this gentler colour of the card once the swipes
    // passed par, as the stakes' backing turned while the level was played.
    Engine::Ref<Engine::Text> resultText;
    Engine::Rgba resultColor{1, 1, 1, 1};
    Engine::Rgba overParResultColor{1, 1, 1, 1};
    Engine::Ref<StarRow> starRow;
    // Shown while the level cannot be completed any more: a veil that dims the board and a card
    // that says so and points to undo and restart. It catches no pointer.
    Engine::Ref<Engine::RectTransform> deadEndSign;

    // "best 5 ★★☆" (stars only with a par); hidden without a best result.
    void ShowBest(std::optional<int32_t> bestSwipes, std::optional<int32_t> stars);
    // "3 · par 4" while a level is played ("3 swipes" without a par); hidden without swipes.
    void ShowStakes(std::optional<int32_t> swipes, std::optional<int32_t> par);
    // "5 swipes · par 4" (with " · 1 hint" when hints helped) with the star row popping in under
    // it; "7 swipes" and no stars without a par.
    void ShowResult(int32_t swipes, std::optional<int32_t> par, std::optional<int32_t> stars, int32_t hints = 0);

    void SetRestartAvailable(bool available);
    void SetUndoAvailable(bool available);
    void SetHintAvailable(bool available);
    // The restart button draws the eye while the level cannot be completed any more.
    void SetRestartHint(bool stuck);
    void ShowDeadEnd(bool stuck);
    // The undo button draws the eye when a hint says that the way on starts with an undo.
    void SetUndoHint(bool on);
    // While a hinted swipe is on show the hint button shows its arrow ("\u2192") and draws the
    // eye; nothing gives it back its own label.
    void ShowHintedSwipe(std::optional<std::string> arrow);
    void SetReducedMotion(bool value);

    static std::string StarsText(int32_t stars);
    static std::string StakesText(int32_t swipes, std::optional<int32_t> par);
    static std::string BestText(int32_t bestSwipes, std::optional<int32_t> stars);
    static std::string ResultText(int32_t swipes, std::optional<int32_t> par, int32_t hints = 0);

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool reducedMotion = false;
    bool restartHint = false;
    bool undoHint = false;
    bool swipeHinted = false;
};

}  // namespace UI

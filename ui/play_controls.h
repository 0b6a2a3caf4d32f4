#pragma once
// The player's controls beside the level bar: restart, undo and the settings button, the best
// result of the level under the bar, and the result of a completed level under the completion
// text (a child of it, so it grows, holds and shrinks with it).
//
// It shows what it is told; the game decides when restart and undo are offered and when the
// level is stuck (the restart button then hints).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/text.h"
#include "ui/button.h"
#include "ui/star_row.h"

namespace UI {

class PlayControls final : public Engine::Cloneable<PlayControls> {
public:
    Engine::Ref<Button> restartButton;
    Engine::Ref<Button> undoButton;
    Engine::Ref<Button> settingsButton;
    Engine::Ref<Engine::Text> bestText;
    Engine::Ref<Engine::Text> resultText;
    Engine::Ref<StarRow> starRow;

    // "best 5 ★★☆" (stars only with a par); hidden without a best result.
    void ShowBest(std::optional<int32_t> bestSwipes, std::optional<int32_t> stars);
    // "5 swipes · par 4" with the star row popping in under it; "7 swipes" and no stars without
    // a par.
    void ShowResult(int32_t swipes, std::optional<int32_t> par, std::optional<int32_t> stars);

    void SetRestartAvailable(bool available);
    void SetUndoAvailable(bool available);
    // The restart button draws the eye while the level cannot be completed any more.
    void SetRestartHint(bool stuck);
    void SetReducedMotion(bool value);

    static std::string StarsText(int32_t stars);
    static std::string BestText(int32_t bestSwipes, std::optional<int32_t> stars);
    static std::string ResultText(int32_t swipes, std::optional<int32_t> par);

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool reducedMotion = false;
    bool restartHint = false;
};

}  // namespace UI

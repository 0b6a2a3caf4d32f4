#pragma once
// What the player may ask for beside the rules: restart the level, undo swipes, know how well a
// level was solved, and a few settings. A scene component beside the game manager; it talks to
// the game manager and to the interface's controls and settings panel, and changes neither the
// rules nor the flow of the game.
//
// - The run of a level is followed in the rules model (MoveHistory): the movement rules tell when
//   the block starts a move and in which direction, and that swipe is applied to the run's
//   position. The board and the rules model agree by construction (a test plays them side by
//   side), so the board is never read back.
// - Undo builds the level again at the position before the last swipe that moved something; it is
//   offered while a level is played and its block is at rest, not during the completion sequence.
//   Restart is offered while a level is played.
// - After every move the run's position is searched (bounded) for a way to complete the level;
//   when there is none, and the level could be completed from its start, the restart button hints
//   and a sign on the board says so and points to undo and restart, until the level can be
//   completed again (an undo) or is built afresh.
//   Once the level's hint map is ready (HintKeeper) it answers that at once instead.
// - A hint, asked while the block is at rest, shows the next swipe of a shortest way on from the
//   run's position (HintGiven; the hint button shows its arrow, and SwipeHint glides the board's
//   arrow from the block), or in a dead end makes undo (or,
//   with nothing to undo, restart) draw the eye. It stays until the block moves or the level is
//   built again.
//   A hint taken on a level caps its stars at two until the level is finished, however the
//   player leaves it and comes back (another level replayed, a restart, the game closed): the
//   hints taken are kept with the level's results (BestResults) and named in its result.
// - The swipes a run used are the swipes of its current line of play: an undone swipe no longer
//   counts, a restart starts again from 0. On completion they are scored against the level's par
//   (ParTable; no par, no stars), shown under the completion text, and kept as the level's best
//   result when they beat it (BestResults); the best result shows under the level bar, with the
//   most stars any completion of the level earned. While the level is played the swipes so far
//   and the par show under the bar, so a player can aim for three stars.
// - The settings panel changes ComfortSettings, and whether play data is shared with the studio
//   (PlayData); while it is open, the pointer does not swipe.
// - Where the platform has a clipboard (Engine::Clipboard), the panel copies the player's progress
//   as a code (ProgressCode) and takes a pasted one in: saved at once, and a level being played
//   gives way to the saved level when the code moved it. A code that is refused changes nothing,
//   and the panel says why.
// - Each cube that falls vibrates the device briefly, when vibration is on and the device can.
// - Each earned star of the completion chimes as it pops in.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/game_manager.h"
#include "game/hint.h"
#include "game/hint_keeper.h"
#include "game/input_manager.h"
#include "game/level_controller.h"
#include "game/level_score.h"
#include "game/move_history.h"
#include "game/par_table.h"
#include "ui/level_map.h"
#include "ui/play_controls.h"
#include "ui/settings_panel.h"
#include "ui/ui_manager.h"

namespace Game {

class PlayComforts final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(PlayComforts, Engine::Component);

    static constexpr int32_t FallVibrationMilliseconds = 30;

    // Scene references, set by the scene assembly before the component wakes.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<InputManager> inputManager;
    Engine::Ref<UI::UIManager> uiManager;
    Engine::Ref<UI::PlayControls> playControls;
    Engine::Ref<UI::SettingsPanel> settingsPanel;
    // While the map is open, nothing on the board is offered either.
    Engine::Ref<UI::LevelMap> levelMap;
    // Null: no level has a par.
    std::shared_ptr<const ParTable> pars;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool CanRestart() const;
    bool Restart();
    bool CanUndo() const;
    bool Undo();
    void OpenSettings();
    void CopyProgressCode();
    // Asks the platform for a code; what came of it shows in the panel.
    void PasteProgressCode();
    void TakeInProgressCode(const std::string& pasted);
    bool SettingsOpen() const;
    // The settings panel or the level map covers the board.
    bool PanelOpen() const;
    bool CanAskHint() const;
    // The hint shows as soon as the level's map is ready: at once, or a few frames later.
    bool AskHint();

    // For observers (the headless game, the web page's state hook, tests).
    // Swipes of the current line of play of the level being played; 0 before the first level.
    int32_t SwipesUsed() const { return history ? history->SwipeCount() : 0; }
    // The level being played cannot be completed from where it stands.
    bool Stuck() const { return stuck; }
    std::optional<int32_t> Par() const;
    // The score of the level completed last in this run of the game.
    const std::optional<LevelScore>& LastScore() const { return lastScore; }
    const MoveHistory* History() const { return history ? &*history : nullptr; }
    // The first swipe of a shortest way on from where the level stands, as the hint map knows it
    // (nothing until the map is ready); asking counts no hint.
    std::optional<Rules::Swipe> ShortestSwipe() const {
        return history ? hints.ShortestSwipe(history->Current()) : std::nullopt;
    }
    // Hints taken on the level being played since it was last finished.
    int32_t HintsUsed() const { return hintsTaken; }
    bool HintAsked() const { return hints.Asked(); }
    // The hint on show, until the block moves or the level is built again.
    const std::optional<Hint>& ShownHint() const { return shownHint; }
    Engine::Event<const Hint&>& HintGiven() { return hintGiven; }

private:
    void OnLevelRunStarted();
    void OnLevelCompleted();
    void Track(LevelController* level);
    void OnBlockMoveStarted(Engine::Int2 direction);
    // Once a recorded move has come to rest: whether the level can still be completed.
    void SettleMove();
    void UpdateStuck();
    void ShowBest();
    // The swipes so far against the par, while the level is followed.
    void ShowStakes();
    void ShowHint(const Hint& hint);
    // A hint was given: it counts against the level's stars from now on.
    void CountHint();
    // A hint on show points at restart.
    bool RestartHinted() const;
    void HideHint();
    void ApplyReducedMotion(bool on);
    void OnSettingsClosed();
    void ResetProgress();
    bool BlockMoving() const;
    bool CubesPush() const;

    std::optional<MoveHistory> history;
    // The level the history follows; any other (a level built since) is not followed.
    LevelController* trackedLevel = nullptr;
    bool startCanBeCompleted = true;
    // A recorded move of the block has not come to rest yet.
    bool moveUnderWay = false;
    bool stuck = false;
    std::optional<LevelScore> lastScore;
    HintKeeper hints;
    int32_t hintsTaken = 0;
    std::optional<Hint> shownHint;
    Engine::Event<const Hint&> hintGiven;
    Engine::SubscriptionId runStartedSubscription = 0;
    Engine::SubscriptionId completedSubscription = 0;
};

}  // namespace Game

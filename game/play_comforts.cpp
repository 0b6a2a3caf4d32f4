/*
 * Ties the play buttons, the settings panel and the game manager to a rules-model history of the
 * run being played. A run start rebuilds the history and the hints' map; a block move is recorded
 * as it starts, and LateUpdate settles it once the block rests, steps the hints and refreshes the
 * buttons. Undo rebuilds the level at an earlier position and then shortens the history. The
 * history describes trackedLevel only, so the code that follows play first checks that this is
 * still the manager's level.
 */
#include "game/play_comforts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/clipboard.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/play_data.h"
#include "engine/prefs_store.h"
#include "game/best_results.h"
#include "game/comfort_settings.h"
#include "game/dead_end_check.h"
#include "game/player/player_movement_controller.h"
#include "game/progress_code.h"
#include "game/sound_effect.h"
#include "rules/swipe.h"

namespace Game {
namespace {

constexpr const char* kComfortsPrefix = "Play comforts: ";

// The arrow of a swipe on the screen.
const char* ArrowOf(Rules::Swipe swipe) {
    switch (swipe) {
    case Rules::Swipe::Up: return "\u2191";
    case Rules::Swipe::Down: return "\u2193";
    case Rules::Swipe::Left: return "\u2190";
    case Rules::Swipe::Right: return "\u2192";
    }
    return "";
}

// A button that is not set is skipped. The handler gets the component through its Ref at the time
// of the click, so a click after the component is gone does nothing.
template <class Handler>
void OnClick(const Engine::Ref<UI::Button>& button, Engine::Ref<PlayComforts> self, Handler handler) {
    UI::Button* b = button.Get();
    if (!b) return;
    b->Clicked().Subscribe([self, handler] {
        if (PlayComforts* comforts = self.Get()) handler(*comforts);
    });
}

}  // namespace

// Each part is wired only if its reference is set, so the settings panel still works without a
// game manager. Only the manager's subscriptions are kept for OnDestroy to drop; the button and
// panel handlers that need this component look it up through the Ref instead.
void PlayComforts::Awake() {
    const Engine::Ref<PlayComforts> self(this);
    if (GameManager* manager = gameManager.Get()) {
        runStartedSubscription = manager->LevelRunStarted().Subscribe([self] {
            if (PlayComforts* comforts = self.Get()) comforts->OnLevelRunStarted();
        });
        completedSubscription = manager->LevelCompleted().Subscribe([self] {
            if (PlayComforts* comforts = self.Get()) comforts->OnLevelCompleted();
        });
    } else {
        Engine::Log::Error(std::string(kComfortsPrefix) + "gameManager is not set; restart, undo and scores are off.");
    }
    if (UI::PlayControls* controls = playControls.Get()) {
        OnClick(controls->restartButton, self, [](PlayComforts& c) { c.Restart(); });
        OnClick(controls->undoButton, self, [](PlayComforts& c) { c.Undo(); });
        OnClick(controls->hintButton, self, [](PlayComforts& c) { c.AskHint(); });
        OnClick(controls->settingsButton, self, [](PlayComforts& c) { c.OpenSettings(); });
        controls->ShowBest(std::nullopt, std::nullopt);
        // Each earned star chimes as it pops in.
        if (UI::StarRow* stars = controls->starRow.Get()) {
            stars->EarnedStarPopped().Subscribe([] { PlaySound(SoundEffect::StarPop); });
        }
    }
    if (UI::SettingsPanel* panel = settingsPanel.Get()) {
        panel->SoundChanged().Subscribe([](bool on) { ComfortSettings::SetSoundOn(on); });
        panel->VibrationChanged().Subscribe([](bool on) { ComfortSettings::SetVibrationOn(on); });
        panel->SharingChanged().Subscribe([](bool on) { Engine::PlayData::Current().SetSharing(on); });
        panel->ReducedMotionChanged().Subscribe([self](bool on) {
            ComfortSettings::SetReducedMotion(on);
            if (PlayComforts* comforts = self.Get()) comforts->ApplyReducedMotion(on);
        });
        panel->CopyCodeAsked().Subscribe([self] {
            if (PlayComforts* comforts = self.Get()) comforts->CopyProgressCode();
        });
        panel->PasteCodeAsked().Subscribe([self] {
            if (PlayComforts* comforts = self.Get()) comforts->PasteProgressCode();
        });
        panel->ResetConfirmed().Subscribe([self] {
            if (PlayComforts* comforts = self.Get()) comforts->ResetProgress();
        });
        panel->Closed().Subscribe([self] {
            if (PlayComforts* comforts = self.Get()) comforts->OnSettingsClosed();
        });
    }
    // Applies the saved choice once at the start; later changes come through the panel's handler
    // above.
    ApplyReducedMotion(ComfortSettings::ReducedMotion());
}

void PlayComforts::OnDestroy() {
    if (GameManager* manager = gameManager.Get()) {
        manager->LevelRunStarted().Unsubscribe(runStartedSubscription);
        manager->LevelCompleted().Unsubscribe(completedSubscription);
    }
}

// Reads as false when the manager, its settings or the cube settings are missing. The history is
// built with this answer, so it has to match how cubes behave on the board.
bool PlayComforts::CubesPush() const {
    const GameManager* manager = gameManager.Get();
    const auto& settings = manager ? manager->gameSettingsAggregator : nullptr;
    return settings && settings->CubeSettings() && settings->CubeSettings()->CanMoveAnotherPart();
}

// Everything belonging to the previous run is cleared before the early returns, so a run that
// cannot be followed does not inherit an old history, hint or dead-end mark.
void PlayComforts::OnLevelRunStarted() {
    history.reset();
    trackedLevel = nullptr;
    moveUnderWay = false;
    stuck = false;
    startCanBeCompleted = true;
    HideHint();
    // With the history just dropped this clears the swipe count; the call at the end shows the new
    // run's count, starting from 0.
    ShowStakes();
    if (UI::PlayControls* controls = playControls.Get()) controls->ShowDeadEnd(false);
    GameManager* manager = gameManager.Get();
    // Taken from the store, not set to 0, so hints taken earlier on an unfinished level still
    // count against its stars after a restart or a new launch.
    hintsTaken = manager ? BestResults::HintsTaken(manager->LevelNumber()) : 0;
    if (!manager || !manager->Layout() || !manager->Level()) {
        hints.Forget();
        return;
    }
    // MoveHistory needs a playable layout, so this check has to come before the history is built.
    if (auto reason = manager->Layout()->Validate()) {
        Engine::Log::Warning(std::string(kComfortsPrefix) + "level " + std::to_string(manager->LevelNumber()) +
                             " cannot be followed in the rules model (" + *reason +
                             "); it offers no undo and no hints.");
        hints.Forget();
        return;
    }
    history.emplace(*manager->Layout(), CubesPush());
    // A restart keeps the level's map.
    hints.Follow(manager->LevelNumber(), manager->Layout(), history->Board(), history->Current());
    // A level that cannot be completed even from its start gets no hint: restarting would not help.
    startCanBeCompleted = !DeadEndCheck::CannotBeCompleted(history->Board(), history->Current());
    Track(manager->Level());
    if (UI::PlayControls* controls = playControls.Get()) controls->SetRestartHint(false);
    ShowBest();
    ShowStakes();
}

// Called at a run start and again after an undo, so that the handlers sit on the level now in
// play. A null level only ends the tracking.
void PlayComforts::Track(LevelController* level) {
    trackedLevel = level;
    if (!level) return;
    // Raised by the level for each fall only; the level drops this with its other subscribers.
    level->CompletionUpdated().Subscribe([](float) {
        if (ComfortSettings::VibrationOn()) Engine::Haptics::Vibrate(FallVibrationMilliseconds);
    });
    // The level's movement rules go with the level, and this subscription with them.
    const Engine::Ref<PlayComforts> self(this);
    const FieldPart* block = &level->PlayerBlock();
    // Cubes move under the same rules, so the moving part is compared by address with the block.
    // The comparison with trackedLevel ignores a level that has since been replaced.
    level->MovementRules().MoveStarted().Subscribe([self, level, block](FieldPart& part, Engine::Int2 direction) {
        PlayComforts* comforts = self.Get();
        if (comforts && &part == block && comforts->trackedLevel == level) comforts->OnBlockMoveStarted(direction);
    });
}

// Moves the model on as soon as the block starts, so history->Current() is already the end
// position while the block is still on its way. moveUnderWay marks that span, and the dead-end
// check waits until it is over.
void PlayComforts::OnBlockMoveStarted(Engine::Int2 direction) {
    const GameManager* manager = gameManager.Get();
    if (!history || !manager || !manager->IsPlaying() || manager->Level() != trackedLevel) return;
    const std::optional<Rules::Swipe> swipe = Rules::SwipeAlong(direction);
    // A swipe into a wall moves nothing and is not recorded.
    if (swipe && history->Record(*swipe)) {
        moveUnderWay = true;
        // A hint given for the position before this swipe no longer applies.
        hints.Drop();
        HideHint();
        ShowStakes();
    }
}

// The par is looked up by the layout's place in the list, not by the level number, so a layout
// played under a later number keeps its par. A missing link on the way there gives no par.
std::optional<int32_t> PlayComforts::Par() const {
    const GameManager* manager = gameManager.Get();
    if (!pars || !manager || !manager->Layout() || !manager->gameSettingsAggregator) return std::nullopt;
    const auto& levels = manager->gameSettingsAggregator->LevelsSettings();
    if (!levels) return std::nullopt;
    const std::optional<size_t> index = levels->IndexOf(manager->Layout());
    return index ? pars->ParOf(*index) : std::nullopt;
}

void PlayComforts::ShowBest() {
    UI::PlayControls* controls = playControls.Get();
    const GameManager* manager = gameManager.Get();
    if (!controls || !manager) return;
    const int32_t level = manager->LevelNumber();
    const std::optional<int32_t> best = BestResults::Best(level);
    // The stars are asked for only when a best result exists.
    controls->ShowBest(best, best ? BestResults::BestStars(level, Par()) : std::nullopt);
}

// The count is that of the current line of play: four swipes and one undo show 3. The par is
// passed on even when there is no count to show.
void PlayComforts::ShowStakes() {
    UI::PlayControls* controls = playControls.Get();
    if (!controls) return;
    const GameManager* manager = gameManager.Get();
    const bool playing = history && manager && manager->IsPlaying();
    controls->ShowStakes(playing ? std::optional<int32_t>(history->SwipeCount()) : std::nullopt, Par());
}

bool PlayComforts::BlockMoving() const {
    const LevelController* level = trackedLevel;
    return level && level->MovementRules().IsMoving(level->PlayerBlock());
}

// Runs after the frame's moves have been seen, in a fixed order: settle a finished move, step the
// hints, then refresh the buttons. The buttons are refreshed even when no level is followed, so
// they become unavailable then.
void PlayComforts::LateUpdate() {
    const GameManager* manager = gameManager.Get();
    const bool following = manager && manager->IsPlaying() && history && manager->Level() == trackedLevel;
    if (following && moveUnderWay && !BlockMoving()) SettleMove();
    // One slice of the map a frame, whatever else the frame does.
    if (following) {
        const bool wasReady = hints.Ready();
        // AskHint only places the request; its answer comes out here, in this or a later frame.
        // Advice None is shown but not counted, so it does not cost stars.
        if (const std::optional<Hint> hint = hints.Step(history->Current(), history->CanUndo())) {
            if (hint->advice != Hint::Advice::None) CountHint();
            ShowHint(*hint);
        }
        // Once the map is ready it may know of a dead end that the plain check missed, so a block
        // at rest is judged again. During a move SettleMove does this later.
        if (!wasReady && hints.Ready() && !moveUnderWay) UpdateStuck();
    }
    if (UI::PlayControls* controls = playControls.Get()) {
        controls->SetUndoAvailable(CanUndo());
        controls->SetRestartAvailable(CanRestart());
        controls->SetHintAvailable(CanAskHint());
    }
}

void PlayComforts::SettleMove() {
    moveUnderWay = false;
    UpdateStuck();
}

// Decides whether the present position is lost and marks the restart button and the dead-end
// notice to match. When the level could not be completed even from its start, stuck stays false.
void PlayComforts::UpdateStuck() {
    stuck = false;
    if (history && startCanBeCompleted) {
        const std::optional<bool> deadEnd = hints.DeadEnd(history->Current());
        // An empty deadEnd means the map has no answer, and only then is DeadEndCheck asked. A
        // deadEnd holding false is an answer and is taken as it stands.
        stuck = deadEnd ? *deadEnd : DeadEndCheck::CannotBeCompleted(history->Board(), history->Current());
    }
    if (UI::PlayControls* controls = playControls.Get()) {
        controls->SetRestartHint(stuck || RestartHinted());
        controls->ShowDeadEnd(stuck);
    }
}

// Counts in memory and in the store together, under the current level number, so OnLevelRunStarted
// reads the same count back.
void PlayComforts::CountHint() {
    const GameManager* manager = gameManager.Get();
    if (!manager) return;
    ++hintsTaken;
    // Saved at once: closing the game, however it happens, must not take the cap away.
    BestResults::KeepHintsTaken(manager->LevelNumber(), hintsTaken);
    Engine::PrefsStore::Current().Save();
}

bool PlayComforts::RestartHinted() const { return shownHint && shownHint->advice == Hint::Advice::Restart; }

// Sets the arrow, the undo mark and the restart mark whatever the advice is, so marks from an
// earlier hint go away: Undo advice, for example, clears the arrow and lights the undo button.
void PlayComforts::ShowHint(const Hint& hint) {
    shownHint = hint;
    if (UI::PlayControls* controls = playControls.Get()) {
        controls->ShowHintedSwipe(hint.advice == Hint::Advice::Swipe ? std::optional<std::string>(ArrowOf(hint.swipe))
                                                                     : std::nullopt);
        controls->SetUndoHint(hint.advice == Hint::Advice::Undo);
        controls->SetRestartHint(stuck || RestartHinted());
    }
    // Raised for advice None as well; a subscriber that counts hints has to leave those out, as
    // LevelResultReport does.
    hintGiven.Raise(hint);
}

void PlayComforts::HideHint() {
    if (!shownHint) return;
    shownHint.reset();
    if (UI::PlayControls* controls = playControls.Get()) {
        controls->ShowHintedSwipe(std::nullopt);
        controls->SetUndoHint(false);
        // The restart mark has two causes, a restart hint and a dead end; hiding the hint must
        // leave the mark on when the position is lost.
        controls->SetRestartHint(stuck);
    }
}

// Needs a block at rest. moveUnderWay stays set until LateUpdate has settled the move, so it also
// covers the moment between the block's stop and that update.
bool PlayComforts::CanAskHint() const {
    const GameManager* manager = gameManager.Get();
    return manager && manager->IsPlaying() && manager->Level() == trackedLevel && history && !moveUnderWay &&
           !BlockMoving() && !PanelOpen();
}

// True means the request was placed, not that a hint was found; LateUpdate shows the result.
bool PlayComforts::AskHint() {
    if (!CanAskHint()) return false;
    hints.Ask();
    return true;
}

void PlayComforts::OnLevelCompleted() {
    GameManager* manager = gameManager.Get();
    if (!manager || !history) return;
    const int32_t level = manager->LevelNumber();
    // Copied before hintsTaken goes back to 0 below, so the result shown at the end still carries
    // this run's hints.
    const LevelScore score{history->SwipeCount(), Par(), hintsTaken};
    if (const std::optional<int32_t> stars = score.Stars()) {
        // Stars earned before they were kept follow from the best swipes, and are not lost.
        BestResults::RecordStars(level, std::max(*stars, BestResults::BestStars(level, score.par).value_or(0)));
    }
    // Stored after the stars, since BestStars can follow from the best swipes. With par 6 and a
    // solution of 6 swipes using one hint, two stars are earned; had the 6 been stored first, it
    // could have read as three.
    BestResults::Record(level, score.swipes);
    // Finished: the next run of the level earns its stars afresh.
    BestResults::KeepHintsTaken(level, 0);
    hintsTaken = 0;
    lastScore = score;
    stuck = false;
    HideHint();
    hints.Forget();
    if (UI::PlayControls* controls = playControls.Get()) {
        controls->SetRestartHint(false);
        controls->ShowDeadEnd(false);
        controls->ShowBest(std::nullopt, std::nullopt);
        controls->ShowStakes(std::nullopt, std::nullopt);
        controls->ShowResult(score.swipes, score.par, score.Stars(), score.hints);
    }
}

// Asks for neither a history nor a block at rest, so a level that the rules model cannot follow
// can still be restarted, even in the middle of a move.
bool PlayComforts::CanRestart() const {
    const GameManager* manager = gameManager.Get();
    return manager && manager->IsPlaying() && !PanelOpen();
}

bool PlayComforts::Restart() {
    if (!CanRestart()) return false;
    return gameManager->RestartLevel();
}

// The block has to be at rest because an undo replaces the level under it. moveUnderWay is not
// asked for here, as Undo clears it itself.
bool PlayComforts::CanUndo() const {
    const GameManager* manager = gameManager.Get();
    return manager && manager->IsPlaying() && manager->Level() == trackedLevel && history && history->CanUndo() &&
           !BlockMoving() && !PanelOpen();
}

// The earlier position is only read at first; the history is shortened once the rebuild has
// worked. A failed rebuild therefore leaves history and board in agreement. After five swipes, a
// successful undo leaves four and the position that the fourth ended in.
bool PlayComforts::Undo() {
    if (!CanUndo()) return false;
    const std::optional<Rules::Position> before = history->PositionBeforeLast();
    if (!before || !gameManager->RebuildLevelAt(*before)) return false;
    history->Undo();
    // Without this the level in play would differ from trackedLevel, and its swipes would go
    // unrecorded.
    Track(gameManager->Level());
    // The undone swipe may not have been settled yet. Its flag is cleared here, and UpdateStuck
    // below judges the restored position in place of SettleMove.
    moveUnderWay = false;
    hints.Drop();
    HideHint();
    ShowStakes();
    UpdateStuck();
    return true;
}

// The values are read anew at each opening, so the panel shows what is stored now. Nothing happens
// while the settings or the level map are already open.
void PlayComforts::OpenSettings() {
    UI::SettingsPanel* panel = settingsPanel.Get();
    if (!panel || PanelOpen()) return;
    UI::SettingsPanel::Values values;
    values.soundOn = ComfortSettings::SoundOn();
    values.reducedMotion = ComfortSettings::ReducedMotion();
    values.vibrationOn = ComfortSettings::VibrationOn();
    values.vibrationAvailable = Engine::Haptics::Available();
    values.sharePlayData = Engine::PlayData::Current().Sharing();
    values.sharingAvailable = Engine::PlayData::Current().CanShare();
    values.codeAvailable = Engine::Clipboard::Available();
    panel->Open(values);
    // The panel's backdrop keeps the pointer from the interface below it; this keeps it from
    // the board.
    if (InputManager* input = inputManager.Get()) input->SetEnabled(false);
}

bool PlayComforts::SettingsOpen() const {
    const UI::SettingsPanel* panel = settingsPanel.Get();
    return panel && panel->IsOpen();
}

// Either panel blocks restart, undo, hints and the opening of the settings.
bool PlayComforts::PanelOpen() const {
    const UI::LevelMap* map = levelMap.Get();
    return SettingsOpen() || (map && map->IsOpen());
}

// Undoes what OpenSettings did to the input. An input that is already enabled is left as it is.
void PlayComforts::OnSettingsClosed() {
    InputManager* input = inputManager.Get();
    if (!input || input->Enabled()) return;
    input->SetEnabled(true);
    // Disabling forgot the drag distance that the level's drag handling set.
    input->Initialize(Player::PlayerMovementController::MinDragDistance);
}

void PlayComforts::CopyProgressCode() {
    UI::SettingsPanel* panel = settingsPanel.Get();
    if (!panel) return;
    const bool copied = Engine::Clipboard::Copy(ProgressCode::Of(Engine::PrefsStore::Current()));
    panel->ShowCodeMessage(copied ? "Progress code copied: paste it in the settings on another device."
                                  : "The progress code could not be copied.");
}

// The text arrives through a callback, so the component is looked up again when it comes and a
// paste that outlives it is ignored.
void PlayComforts::PasteProgressCode() {
    const Engine::Ref<PlayComforts> self(this);
    Engine::Clipboard::Paste([self](const std::string& text) {
        if (PlayComforts* comforts = self.Get()) comforts->TakeInProgressCode(text);
    });
}

void PlayComforts::TakeInProgressCode(const std::string& pasted) {
    UI::SettingsPanel* panel = settingsPanel.Get();
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    // TakeIn returns the reason for a refusal, so an empty result is the success case.
    if (const std::optional<std::string> refused = ProgressCode::TakeIn(pasted, store)) {
        Engine::Log::Info(std::string(kComfortsPrefix) + "a progress code was refused: " + *refused);
        if (panel) panel->ShowCodeMessage(*refused + " Nothing was changed.");
        return;
    }
    store.Save();
    // Follows once the new progress is in the store and saved, since the manager goes by the saved
    // level. ShowBest then reads the best result again, as the code may have changed it.
    if (GameManager* manager = gameManager.Get()) manager->FollowSavedLevel();
    ShowBest();
    Engine::Log::Info(std::string(kComfortsPrefix) + "a progress code was taken in; the saved level is " +
                      std::to_string(GameManager::CurrentLevel()) + ".");
    if (panel)
        panel->ShowCodeMessage("Progress code taken in: you play on from level " +
                               std::to_string(GameManager::CurrentLevel()) + ".");
}

void PlayComforts::ResetProgress() {
    // Closed before the reset, because an open panel would keep restart, undo and hints
    // unavailable on the level that follows.
    if (UI::SettingsPanel* panel = settingsPanel.Get()) panel->Close();
    if (GameManager* manager = gameManager.Get()) manager->ResetProgress();
}

// Only passes the choice on to the interface; storing it is left to the panel's handler in Awake,
// so the call made there at the start writes nothing back.
void PlayComforts::ApplyReducedMotion(bool on) {
    if (UI::UIManager* ui = uiManager.Get()) ui->SetReducedMotion(on);
    if (UI::PlayControls* controls = playControls.Get()) controls->SetReducedMotion(on);
}

}  // namespace Game

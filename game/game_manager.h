#pragma once
// The top-level component of the game scene. When it is created it asks for 60 frames per second
// and a screen that stays awake, and starts both analytics services. One frame after it starts it
// prepares the interface for the saved level number and starts that level. Each level is reported
// to analytics when it starts and when it is complete; on completion the next level number is
// saved at once, the interface plays its completion sequence, and when that ends the finished
// level is disposed and the next one started, without end.
//
// The saved level number lives in the persistent store under "CurrentLevel" (1 when absent) and
// is read from the store at every use, never cached.
//
// Decided here:
// - A level that cannot be built (missing settings or templates, a layout that does not validate,
//   or a layout without a cube, which could never complete and would trap the player) is logged
//   with its number and the reason and skipped: the next level is tried, and the saved number
//   rises to the first one that plays. Once every layout of the level list has failed, that is
//   logged and the game stops trying (Stopped()); nothing loops, nothing crashes, and the saved
//   number stays where it was, so a broken update never throws away the player's place.
// - Analytics hear of a level start once the level is built, so a skipped level is never
//   reported as started.
// - The completed level's successor is saved and made durable (PrefsStore::Save) before the
//   completion sequence starts, so closing the game during the sequence keeps it.
// - The saved number is read in any whole-number form (5, 5.0, "5"). One below 1 or not a whole
//   number is kept aside in the store (PrefsStore::KeepAside), never overwritten, and play goes on
//   from level 1 with a warning.
// - A malformed analytics application key is a warning; the session starts all the same. The
//   key itself is never logged.
// - Play data connects to the studio's endpoint before the services start, and a completed level
//   is a moment to send what waits.
// - A missing scene reference or settings aggregator is logged when the component starts, and no
//   level is started.
//
// Beside the flow, the player may restart the level being played (it is built again from its
// layout as a fresh run; analytics hear "restart_level" with "level", not another "start_level"),
// put it back at an earlier position of its run (undo), or reset their progress (the saved level
// and every best result; the game goes on from level 1). Restart and undo are refused while the
// level's completion sequence runs: that level is over, and the sequence's end starts the next
// one (after a reset, level 1).
//
// A finished level can also be played again (a replay): it is built from its layout in the list
// as a run of its own, analytics hear "replay_level" with "level", and its completion leaves the
// saved level as it is; the end of its completion sequence goes back to the saved level (with the
// same layout when that one was drawn at random past the list). Only levels of the list are
// replayed: past it, which layout a level had is not kept.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/prefs_store.h"
#include "engine/routine.h"
#include "game/camera_controller.h"
#include "game/input_manager.h"
#include "game/level_assets.h"
#include "game/level_controller.h"
#include "rules/position.h"
#include "settings/game_settings_aggregator.h"
#include "settings/levels/level_setting.h"
#include "ui/ui_manager.h"

namespace Game {

class GameManager final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(GameManager, Engine::Component);

    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    static constexpr const char* ProgressionName = "game";
    static constexpr const char* RestartEvent = "restart_level";
    static constexpr const char* ReplayEvent = "replay_level";

    // Scene references and settings, set by the scene assembly as a designer sets them.
    Engine::Ref<CameraController> gameCamera;
    Engine::Ref<InputManager> inputManager;
    Engine::Ref<UI::UIManager> uiManager;
    std::shared_ptr<Settings::GameSettingsAggregator> gameSettingsAggregator;
    // The templates and materials that the settings name.
    LevelAssets levelAssets;
    // The second analytics service's application key: 20 upper-case letters and digits.
    std::string analyticsApplicationKey;
    // Where play data is shared (PlayData); empty keeps it on the device.
    std::string analyticsEndpoint;

    void Awake() override;
    Engine::Routine Start() override;
    void OnDestroy() override;

    // For observers (the headless game, the web page's state hook, tests).
    // The level being played, or the one just completed while its sequence runs; null before the
    // first level and once the game has stopped.
    LevelController* Level() const { return levelController.get(); }
    // The layout of that level, within the level list.
    const Settings::Levels::LevelSetting* Layout() const { return layout; }
    // The number of that level; 0 before the first.
    int32_t LevelNumber() const { return levelNumber; }
    // True once no layout of the level list could be built.
    bool Stopped() const { return stopped; }
    // Raised after the interface has been given a new completion of the level.
    Engine::Event<float>& CompletionUpdated() { return completionUpdated; }
    // Raised when a fresh run of a level has been built: a level started, or one restarted.
    Engine::Event<>& LevelRunStarted() { return levelRunStarted; }
    // Raised whenever the board and pieces of the level being played have been built: for every
    // run, and for every undo, which builds the level again at an earlier position. What dresses
    // a built board (its slabs' colour) listens here, so an undo looks as the run did.
    Engine::Event<>& LevelBuilt() { return levelBuilt; }
    // Raised when the level is complete and the next number saved, before the completion
    // sequence; Level() is still the completed level.
    Engine::Event<>& LevelCompleted() { return levelCompleted; }

    // A level is being played: built, and not complete.
    bool IsPlaying() const { return levelController && !levelController->IsCompleted(); }
    // Builds the level being played again from its layout, as a fresh run. False, and nothing
    // changes, when no level is being played.
    bool RestartLevel();
    // Builds the level being played again with its pieces at `position` (a position of its run
    // with at least one cube left); its completion counts against the cube count the run started
    // with. False, and nothing changes, when no level is being played or the position does not
    // fit the layout.
    bool RebuildLevelAt(const Rules::Position& position);
    // Deletes the saved level and every best result; a level being played gives way to level 1.
    void ResetProgress();
    // The saved level was moved under the game (a progress code taken in): a level being played
    // that is not the saved one gives way to it. A replay, or a completion sequence, ends where
    // it always does, at the saved level.
    void FollowSavedLevel();
    // Whether level `number` can be replayed now: a level is being played, and `number` is below
    // the saved level and within the level list.
    bool CanReplay(int32_t number) const;
    // Replaces the level being played by a replay of level `number`; false, and nothing changes,
    // when it cannot be replayed.
    bool ReplayLevel(int32_t number);
    // The level being played (or just completed) is a replay.
    bool Replaying() const { return replaying; }

    // The saved level number, as the game reads it.
    static int32_t CurrentLevel();
    // What resetting progress means on every path (the settings panel, --reset-progress): the
    // saved level and every best result are deleted and the store is saved; the player's
    // settings stay. False when the store could not be saved.
    static bool DeleteProgress();
    // The keys that hold the player's progress and which way each moves forward, so that two
    // copies of a save merge without moving the player back (PrefsStore::MergeStoredText).
    static std::vector<Engine::PrefsStore::ProgressKey> ProgressKeys();

private:
    static void SetCurrentLevel(int32_t level);
    const Settings::GameSettingsAggregator& S() const { return *gameSettingsAggregator; }
    bool HasEverythingToStart() const;

    void StartLevel();
    // The built level becomes the one being played, as level `number` of layout `played`.
    void BeginRun(std::unique_ptr<LevelController> level, const Settings::Levels::LevelSetting& played, int32_t number);
    // After a replay: the saved level again, with the layout it had when that was being played.
    void ResumeSavedLevel();
    void PlayCompletionSequence();
    // The level built from the layout, or null with the reason in `error`.
    std::unique_ptr<LevelController> BuildLevel(const Settings::Levels::LevelSetting& levelSetting, std::string& error);
    void Stop(const std::string& reason);
    void OnLevelCompletionUpdated(float completion);
    void OnLevelCompleted();
    void OnLevelCompleteSequenceEnded();
    void DisposeLevel();
    // The level of that layout becomes the one being played (none may be).
    void InstallLevel(std::unique_ptr<LevelController> level, const Settings::Levels::LevelSetting* played);
    void SubscribeToLevel();

    std::unique_ptr<LevelController> levelController;
    const Settings::Levels::LevelSetting* layout = nullptr;
    int32_t levelNumber = 0;
    // Layouts that failed to build in this run, with the reason; building is deterministic, so
    // they stay failed.
    std::map<const Settings::Levels::LevelSetting*, std::string> unbuildable;
    bool stopped = false;
    bool replaying = false;
    // What was being played when a replay began: the saved level comes back with this layout.
    int32_t resumeNumber = 0;
    const Settings::Levels::LevelSetting* resumeLayout = nullptr;
    Engine::Event<float> completionUpdated;
    Engine::Event<> levelRunStarted;
    Engine::Event<> levelBuilt;
    Engine::Event<> levelCompleted;
};

}  // namespace Game

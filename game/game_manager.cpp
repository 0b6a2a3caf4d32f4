/*
 * Runs the game level by level: it builds the level for the saved number, listens to it, and on
 * completion saves the next number and plays the completion sequence, whose end disposes the level
 * and starts the next. levelController, layout and levelNumber describe the level in play;
 * replaying, resumeNumber and resumeLayout remember what a replay interrupted. A level is disposed
 * before its successor is built, and the successor is subscribed to before levelBuilt is raised.
 * Layouts that failed to build are kept in unbuildable with their error, so StartLevel passes over
 * them.
 */
#include "game/game_manager.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/application.h"
#include "engine/event_analytics.h"
#include "engine/log.h"
#include "engine/play_data.h"
#include "engine/prefs_store.h"
#include "engine/progression_analytics.h"
#include "game/best_results.h"
#include "game/sound_effect.h"

namespace Game {
namespace {

constexpr const char* kPrefix = "Game Manager: ";

// The progression event carries one fixed name for all levels; the level number travels just in
// the second event.
void ReportLevel(Engine::ProgressionStatus status, const char* event, int32_t number) {
    Engine::ProgressionAnalytics::Current().AddProgressionEvent(status, GameManager::ProgressionName);
    Engine::EventAnalytics::Current().AddEvent(event, {{"level", std::to_string(number)}});
}

}  // namespace

// A missing key is an ordinary first start and gives 1 silently. A value such as 0, -3 or text
// also gives 1, but it is set aside under another key and a warning names that key.
int32_t GameManager::CurrentLevel() {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    if (!store.HasKey(CurrentLevelKey)) return 1;
    if (const std::optional<int32_t> saved = store.GetWholeNumber(CurrentLevelKey); saved && *saved >= 1) return *saved;
    const std::optional<std::string> aside = store.KeepAside(CurrentLevelKey);
    Engine::Log::Warning(std::string(kPrefix) +
                         "the saved level number is not a whole number from 1 up; play goes on "
                         "from level 1, and the saved value is kept as \"" +
                         aside.value_or("") + "\".");
    return 1;
}

// Changes the value in the store without saving it; StartLevel and OnLevelCompleted call Save
// afterwards.
void GameManager::SetCurrentLevel(int32_t level) { Engine::PrefsStore::Current().SetInt(CurrentLevelKey, level); }

void GameManager::Awake() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetKeepScreenAwake(true);
    Engine::PlayData::Current().Connect(analyticsEndpoint, analyticsApplicationKey);
    Engine::ProgressionAnalytics::Current().Initialize();
    // A badly formed key is reported but does not hold the session back: it is started either way.
    if (!Engine::EventAnalytics::IsWellFormedKey(analyticsApplicationKey)) {
        Engine::Log::Warning(std::string(kPrefix) +
                             "the analytics application key is not 20 upper-case letters and digits; the analytics "
                             "service may refuse the session.");
    }
    Engine::EventAnalytics::Current().StartSession(analyticsApplicationKey, true);
}

bool GameManager::HasEverythingToStart() const {
    bool ok = true;
    // Logs each missing reference instead of stopping at the first, so one run shows everything
    // that has to be set.
    const auto require = [&ok](bool present, const char* what) {
        if (present) return;
        Engine::Log::Error(std::string(kPrefix) + what + " is not set; no level is started.");
        ok = false;
    };
    require(static_cast<bool>(gameCamera), "gameCamera");
    require(static_cast<bool>(inputManager), "inputManager");
    require(static_cast<bool>(uiManager), "uiManager");
    // The aggregator is tested before it is dereferenced, so a missing one is reported like a
    // missing level list.
    require(gameSettingsAggregator && gameSettingsAggregator->LevelsSettings(),
            "gameSettingsAggregator with a level list");
    return ok;
}

Engine::Routine GameManager::Start() {
    co_yield Engine::Wait::NextFrame();
    if (!HasEverythingToStart()) {
        stopped = true;
        co_return;
    }
    // The screen is set up for the saved number first; StartLevel sets it up again only if it has
    // to skip to another number.
    uiManager->Initialize(CurrentLevel(), S().UISettings());
    StartLevel();
}

void GameManager::OnDestroy() { DisposeLevel(); }

// Looks for the first level from the saved number up that can be built, then begins its run.
// Expects no level in play, so callers dispose the old one first. If layout 4 fails and 5 builds,
// 5 becomes the saved number; if the search gives up, the game stops and 4 stays saved.
void GameManager::StartLevel() {
    Settings::Levels::LevelsSettings& levels = *S().LevelsSettings();
    const int32_t saved = CurrentLevel();
    int32_t number = saved;
    std::unique_ptr<LevelController> level;
    const Settings::Levels::LevelSetting* candidate = nullptr;
    while (!level) {
        candidate = levels.GetLevelSetting(number);
        if (!candidate) {
            Stop("the level list has no layout for level " + std::to_string(number));
            return;
        }
        std::string error;
        // Failures are remembered by layout, not by number, so a layout met again under a later
        // number is skipped with its earlier error and no second attempt.
        if (const auto known = unbuildable.find(candidate); known != unbuildable.end()) {
            error = known->second;
        } else {
            level = BuildLevel(*candidate, error);
        }
        if (level) break;
        Engine::Log::Error(std::string(kPrefix) + "level " + std::to_string(number) + " is skipped. " + error);
        unbuildable.emplace(candidate, error);
        // Once as many layouts have failed as the list holds, no candidate is left; without this
        // check the search would go on through the numbers.
        if (unbuildable.size() >= levels.Count()) {
            Stop("no layout of the level list can be built");
            return;
        }
        // Checked before the increment, which would overflow a signed integer.
        if (number == std::numeric_limits<int32_t>::max()) {
            Stop("no level after " + std::to_string(number) + " can be numbered");
            return;
        }
        ++number;
    }
    // Only a level that plays moves the saved number on, so a game that cannot build any level
    // keeps the player's place.
    if (number != saved) {
        SetCurrentLevel(number);
        Engine::PrefsStore::Current().Save();
        uiManager->Initialize(number, S().UISettings());
    }

    BeginRun(std::move(level), *candidate, number);
    ReportLevel(Engine::ProgressionStatus::Start, "start_level", number);
    uiManager->LevelStart();
    levelRunStarted.Raise();
}

// Makes the level the current one under the given number. All three fields are set before
// levelBuilt is raised, so its handlers see a consistent state. The layout is kept by address and
// must outlive the run. The caller still has to announce the start to the screen and through
// levelRunStarted.
void GameManager::BeginRun(std::unique_ptr<LevelController> level, const Settings::Levels::LevelSetting& played,
                           int32_t number) {
    levelController = std::move(level);
    layout = &played;
    levelNumber = number;
    SubscribeToLevel();
    levelBuilt.Raise();
}

bool GameManager::CanReplay(int32_t number) const {
    if (!IsPlaying() || !gameSettingsAggregator || !S().LevelsSettings()) return false;
    const Settings::Levels::LevelsSettings& list = *S().LevelsSettings();
    // Only levels below the saved one and inside the list qualify, counted from 1. With 5 saved
    // and a list of 3, levels 1 to 3 can be replayed; 4 is below 5 but has no layout of its own.
    if (number < 1 || number >= CurrentLevel() || static_cast<size_t>(number) > list.Count()) return false;
    const Settings::Levels::LevelSetting& played = list.Layout(static_cast<size_t>(number - 1));
    // Validate yields a value when it finds a problem, so an empty result means the layout is
    // usable.
    return !unbuildable.contains(&played) && !played.Validate();
}

bool GameManager::ReplayLevel(int32_t number) {
    if (!CanReplay(number)) return false;
    const Settings::Levels::LevelSetting& played = S().LevelsSettings()->Layout(static_cast<size_t>(number - 1));
    // Recorded only when leaving the regular level, and before DisposeLevel clears layout. Going
    // from level 7 to a replay of 2 and from there to a replay of 3 still leads back to 7.
    if (!replaying) {
        resumeNumber = levelNumber;
        resumeLayout = layout;
    }
    DisposeLevel();
    std::string error;
    std::unique_ptr<LevelController> level = BuildLevel(played, error);
    if (!level) {
        // The layout validates and the scene built other levels: only a fault gets here.
        Engine::Log::Error(std::string(kPrefix) + "level " + std::to_string(number) + " cannot be replayed. " + error);
        unbuildable.emplace(&played, error);
        ResumeSavedLevel();
        return false;
    }
    replaying = true;
    uiManager->Initialize(number, S().UISettings());
    BeginRun(std::move(level), played, number);
    // A replay sends its own event and no progression start, and its completion reports no
    // progression either.
    Engine::EventAnalytics::Current().AddEvent(ReplayEvent, {{"level", std::to_string(number)}});
    uiManager->LevelStart();
    levelRunStarted.Raise();
    return true;
}

// Goes back from a replay to the regular game. If the saved number is still the interrupted one,
// the remembered layout is built directly, so the list is not asked again and the player gets the
// same layout, from its start. If the number has changed meanwhile, or that build fails,
// StartLevel chooses.
void GameManager::ResumeSavedLevel() {
    const Settings::Levels::LevelSetting* resumed =
        replaying && resumeNumber == CurrentLevel() ? resumeLayout : nullptr;
    replaying = false;
    resumeLayout = nullptr;
    uiManager->Initialize(CurrentLevel(), S().UISettings());
    std::string error;
    std::unique_ptr<LevelController> level = resumed ? BuildLevel(*resumed, error) : nullptr;
    if (!level) {
        StartLevel();
        return;
    }
    BeginRun(std::move(level), *resumed, resumeNumber);
    ReportLevel(Engine::ProgressionStatus::Start, "start_level", resumeNumber);
    uiManager->LevelStart();
    levelRunStarted.Raise();
}

void GameManager::SubscribeToLevel() {
    levelController->CompletionUpdated().Subscribe([this](float completion) { OnLevelCompletionUpdated(completion); });
    levelController->LevelCompleted().Subscribe([this] { OnLevelCompleted(); });
}

// Puts a rebuilt level in place of the one just disposed. Unlike BeginRun it leaves levelNumber
// alone, because the level played is still the same one.
void GameManager::InstallLevel(std::unique_ptr<LevelController> level, const Settings::Levels::LevelSetting* played) {
    levelController = std::move(level);
    layout = played;
    SubscribeToLevel();
    levelBuilt.Raise();
}

bool GameManager::RestartLevel() {
    if (!IsPlaying() || !layout) return false;
    // Copied because DisposeLevel sets layout to null.
    const Settings::Levels::LevelSetting* played = layout;
    // The old level goes first: its pieces go back to the pool, where the new one finds them.
    DisposeLevel();
    std::string error;
    std::unique_ptr<LevelController> level = BuildLevel(*played, error);
    if (!level) {
        Stop("level " + std::to_string(levelNumber) + " could not be built again. " + error);
        return false;
    }
    InstallLevel(std::move(level), played);
    Engine::EventAnalytics::Current().AddEvent(RestartEvent, {{"level", std::to_string(levelNumber)}});
    uiManager->LevelStart();
    levelRunStarted.Raise();
    return true;
}

// Replaces the level in play with the same layout at another position, as part of the same run: on
// success neither LevelStart nor levelRunStarted follows. False means the position was not
// reached, even when the level was started afresh instead.
bool GameManager::RebuildLevelAt(const Rules::Position& position) {
    if (!IsPlaying() || !layout || position.cubes.empty()) return false;
    const Settings::Levels::LevelSetting* played = layout;
    // Checked while the current level still stands, so a position that does not fit leaves play
    // untouched.
    if (auto error = LevelController::CheckPosition(*played, position)) {
        Engine::Log::Error(std::string(kPrefix) + "level " + std::to_string(levelNumber) +
                           " cannot go back to that position: " + *error);
        return false;
    }
    const float before = levelController->Completion();
    // Read before the level goes and handed to the new one: if a level began with 4 cubes and the
    // position holds 3, the new controller is still told 4.
    const int32_t initialCubes = levelController->InitialCubesCount();
    DisposeLevel();
    LevelController::BuildResult result =
        LevelController::CreateAt(S(), *played, position, initialCubes, levelAssets, *inputManager, *gameCamera);
    if (!result) {
        // The position fits and the level built before: only a fault gets here. Play goes on
        // from the level's start rather than from nowhere.
        Engine::Log::Error(std::string(kPrefix) + "level " + std::to_string(levelNumber) +
                           " could not be built at an earlier position; it starts again. " + result.error);
        std::string error;
        std::unique_ptr<LevelController> fresh = BuildLevel(*played, error);
        if (!fresh) {
            Stop("level " + std::to_string(levelNumber) + " could not be built again. " + error);
            return false;
        }
        InstallLevel(std::move(fresh), played);
        uiManager->LevelStart();
        levelRunStarted.Raise();
        return false;
    }
    InstallLevel(std::move(result.level), played);
    const float after = levelController->Completion();
    // The new level was subscribed to only after it was built, so a change in completion is passed
    // on here by hand.
    if (after != before) OnLevelCompletionUpdated(after);
    return true;
}

bool GameManager::DeleteProgress() {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    store.DeleteKey(CurrentLevelKey);
    BestResults::DeleteAll();
    return store.Save();
}

// Lists the stored values that make up progress and which direction counts as further: a higher
// level number, a lower best result, more stars. The flag is true where the name is a prefix
// rather than a whole key.
std::vector<Engine::PrefsStore::ProgressKey> GameManager::ProgressKeys() {
    using Further = Engine::PrefsStore::Further;
    return {{CurrentLevelKey, false, Further::Higher},
            {BestResults::KeyPrefix, true, Further::Lower},
            {BestResults::StarsKeyPrefix, true, Further::Higher}};
}

void GameManager::ResetProgress() {
    DeleteProgress();
    // A replay under way gives way to level 1 as the saved level would.
    replaying = false;
    resumeLayout = nullptr;
    Engine::Log::Info(std::string(kPrefix) + "progress reset; play goes on from level 1.");
    // During a completion sequence its end starts the saved level, now level 1; before the first
    // level the start does.
    if (!IsPlaying()) return;
    DisposeLevel();
    uiManager->Initialize(CurrentLevel(), S().UISettings());
    StartLevel();
}

// Moves play to the saved level when the stored number no longer matches the one in play. A replay
// is left to finish, since ResumeSavedLevel compares the numbers at its end.
void GameManager::FollowSavedLevel() {
    if (!IsPlaying() || replaying || levelNumber == CurrentLevel()) return;
    DisposeLevel();
    uiManager->Initialize(CurrentLevel(), S().UISettings());
    StartLevel();
}

// Disposes nothing itself: by the time it is called, the old level is already gone or none has
// been started.
void GameManager::Stop(const std::string& reason) {
    Engine::Log::Error(std::string(kPrefix) + reason + "; the game stops. The saved level stays " +
                       std::to_string(CurrentLevel()) + ".");
    stopped = true;
}

// Returns null and fills error on failure; error is left as it was on success.
std::unique_ptr<LevelController> GameManager::BuildLevel(const Settings::Levels::LevelSetting& levelSetting,
                                                         std::string& error) {
    LevelController::BuildResult result =
        LevelController::Create(S(), levelSetting, levelAssets, *inputManager, *gameCamera);
    if (!result) {
        error = result.error;
        return nullptr;
    }
    if (result.level->InitialCubesCount() == 0) {
        // This level was built in full, so it has to be disposed before it is dropped.
        result.level->Dispose();
        error = "Level cannot be built: the layout has no cube, so it could never be completed";
        return nullptr;
    }
    // The level is a member of result, so it is not moved implicitly on return.
    return std::move(result.level);
}

void GameManager::OnLevelCompletionUpdated(float completion) {
    uiManager->UpdateLevelCompletion(completion);
    completionUpdated.Raise(completion);
}

void GameManager::OnLevelCompleted() {
    if (replaying) {
        // The saved level and the order of play stay as they are.
        levelCompleted.Raise();
        Engine::PrefsStore::Current().Save();
        Engine::PlayData::Current().SendSoon();
        PlaySound(SoundEffect::LevelComplete);
        PlayCompletionSequence();
        return;
    }
    // The level played, not the saved one: another copy of the game (a tab, a hand edit) may have
    // saved further meanwhile, and the store's merge keeps that.
    const int32_t completed = levelNumber;
    ReportLevel(Engine::ProgressionStatus::Complete, "complete_level", completed);
    // Saves the next number only if that is progress: completing 5 with 5 saved stores 6, with 8
    // saved it stores nothing. The limit is tested first so that the addition cannot overflow.
    if (completed < std::numeric_limits<int32_t>::max() && completed + 1 > CurrentLevel())
        SetCurrentLevel(completed + 1);
    // Observers may keep results of their own; the save below makes them durable too.
    levelCompleted.Raise();
    Engine::PrefsStore::Current().Save();
    Engine::PlayData::Current().SendSoon();
    PlaySound(SoundEffect::LevelComplete);
    PlayCompletionSequence();
}

void GameManager::PlayCompletionSequence() {
    // The sequence may outlast this object, so the callback holds a reference it can test instead
    // of a bare this.
    const Engine::Ref<GameManager> self(this);
    uiManager->LevelComplete([self] {
        if (GameManager* manager = self.Get()) manager->OnLevelCompleteSequenceEnded();
    });
}

// The finished level stays in place until the sequence is over and is disposed here. The screen
// may be gone by then, in which case nothing further is started.
void GameManager::OnLevelCompleteSequenceEnded() {
    DisposeLevel();
    if (!uiManager) return;
    if (replaying) {
        ResumeSavedLevel();
        return;
    }
    uiManager->Initialize(CurrentLevel(), S().UISettings());
    StartLevel();
}

// Can be called with no level in play. It clears layout but keeps levelNumber, which RestartLevel
// and RebuildLevelAt still need after disposing.
void GameManager::DisposeLevel() {
    if (levelController) levelController->Dispose();
    levelController.reset();
    layout = nullptr;
}

}  // namespace Game

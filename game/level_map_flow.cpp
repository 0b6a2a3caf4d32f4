/*
 * Connects the level badge, the settings panel and the level map to the game manager. Awake
 * subscribes to their events; opening the map hands it a callback that it can ask about a level,
 * and turns the pointer input off. Closing turns the input on again, and a chosen replay closes
 * the map before the manager starts the level.
 */
#include "game/level_map_flow.h"

#include "game/best_results.h"
#include "game/player/player_movement_controller.h"

namespace Game {

void LevelMapFlow::Awake() {
    // The handlers hold this reference instead of a bare this and test it on each call, so an
    // event that comes after the component is gone does nothing.
    const Engine::Ref<LevelMapFlow> self(this);
    if (UI::TouchArea* badge = levelBadge.Get()) {
        badge->MouseButtonClickScreen().Subscribe([self](Engine::Vec3) {
            if (LevelMapFlow* flow = self.Get()) flow->Open();
        });
    }
    if (UI::SettingsPanel* panel = settingsPanel.Get()) {
        panel->LevelMapAsked().Subscribe([self] {
            LevelMapFlow* flow = self.Get();
            if (!flow) return;
            // The panel gives the pointer back as it closes; the map takes it again.
            flow->settingsPanel->Close();
            flow->Open();
        });
    }
    if (UI::LevelMap* map = levelMap.Get()) {
        map->ReplayChosen().Subscribe([self](int32_t level) {
            if (LevelMapFlow* flow = self.Get()) flow->Replay(level);
        });
        map->Closed().Subscribe([self] {
            if (LevelMapFlow* flow = self.Get()) flow->OnClosed();
        });
    }
}

bool LevelMapFlow::CanOpen() const {
    const GameManager* manager = gameManager.Get();
    const UI::SettingsPanel* panel = settingsPanel.Get();
    return manager && manager->IsPlaying() && levelMap && !levelMap->IsOpen() && !(panel && panel->IsOpen());
}

bool LevelMapFlow::Open() {
    if (!CanOpen()) return false;
    const Engine::Ref<LevelMapFlow> self(this);
    levelMap->Open(GameManager::CurrentLevel(), gameManager->LevelNumber(), [self](int32_t level) {
        const LevelMapFlow* flow = self.Get();
        return flow ? flow->LevelOf(level) : UI::LevelMap::Level{};
    });
    // Reached only once the map has been opened, so a refused call leaves the input as it was.
    if (InputManager* input = inputManager.Get()) input->SetEnabled(false);
    return true;
}

bool LevelMapFlow::IsOpen() const {
    const UI::LevelMap* map = levelMap.Get();
    return map && map->IsOpen();
}

UI::LevelMap::Level LevelMapFlow::LevelOf(int32_t level) const {
    UI::LevelMap::Level shown;
    // Levels count from 1 and pars from 0, so level 1 reads entry 0. The range test keeps level 0
    // from wrapping to a huge index.
    const std::optional<int32_t> par = pars && level >= 1 ? pars->ParOf(static_cast<size_t>(level - 1)) : std::nullopt;
    shown.bestSwipes = BestResults::Best(level);
    shown.stars = BestResults::BestStars(level, par);
    shown.replayable = gameManager && gameManager->CanReplay(level);
    return shown;
}

bool LevelMapFlow::Replay(int32_t level) {
    GameManager* manager = gameManager.Get();
    // Checked before closing, so a level that cannot be replayed leaves the map open.
    if (!manager || !manager->CanReplay(level)) return false;
    if (UI::LevelMap* map = levelMap.Get()) map->Close();
    return manager->ReplayLevel(level);
}

void LevelMapFlow::OnClosed() {
    InputManager* input = inputManager.Get();
    // Input that is already on keeps its current drag distance.
    if (!input || input->Enabled()) return;
    input->SetEnabled(true);
    // Disabling forgot the drag distance that the level's drag handling set.
    input->Initialize(Player::PlayerMovementController::MinDragDistance);
}

}  // namespace Game

#include "app/board_transition.h"

#include <algorithm>
#include <limits>

#include "engine/picture_activity.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/player/player_entity.h"
#include "settings/ui_settings.h"

namespace App {
namespace {

// Fast at first, settling into place; never past full size, where it would overlap its
// neighbours on the board's plane.
float Grow(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace

void BoardTransition::Awake() {
    const Engine::Ref<BoardTransition> self(this);
    if (Game::GameManager* manager = gameManager.Get()) {
        runStartedSubscription = manager->LevelRunStarted().Subscribe([self] {
            if (BoardTransition* transition = self.Get()) transition->OnLevelRunStarted();
        });
        completedSubscription = manager->LevelCompleted().Subscribe([self] {
            if (BoardTransition* transition = self.Get()) transition->OnLevelCompleted();
        });
    }
}

void BoardTransition::OnDestroy() {
    if (Game::GameManager* manager = gameManager.Get()) {
        manager->LevelRunStarted().Unsubscribe(runStartedSubscription);
        manager->LevelCompleted().Unsubscribe(completedSubscription);
    }
}

void BoardTransition::AddCells(const Game::LevelController& level, float begin, float step) {
    const auto add = [&](Game::FieldPart* part) {
        if (!part) return;
        const Engine::Int2 cell = part->PositionOnGrid();
        const float start = begin + step * static_cast<float>(cell.x + cell.y);
        tiles.push_back({part, part->GetTransform().LocalScale(), start, leaving ? handoverScale : 1.0f});
    };
    for (Game::FieldPart* part : level.Field().FieldParts()) add(part);
    // Each slab goes with its tile, so a cell changes as one column.
    for (const Engine::Ref<Game::FieldPart>& slab : level.Underlay()) add(slab.Get());
}

void BoardTransition::OnLevelRunStarted() {
    const Game::GameManager* manager = gameManager.Get();
    const int32_t number = manager->LevelNumber();
    const bool sameLevel = number == lastLevel;
    lastLevel = number;
    // Whatever arrives now replaces the board that was arriving or leaving.
    tiles.clear();
    leaving = false;
    const UI::UIManager* ui = uiManager.Get();
    if (sameLevel || (ui && ui->ReducedMotion()) || !manager->Level()) return;
    clock = 0;
    AddCells(*manager->Level(), 0, diagonalSeconds);
    Place();
}

void BoardTransition::OnLevelCompleted() {
    const Game::GameManager* manager = gameManager.Get();
    const UI::UIManager* ui = uiManager.Get();
    // A board still arriving (a level solved at once) first stands at its size, the one it leaves from.
    if (Arriving()) {
        clock = std::numeric_limits<float>::max();
        Place();
    }
    tiles.clear();
    if (!manager || !manager->Level() || !manager->gameSettingsAggregator || (ui && ui->ReducedMotion())) return;
    const auto timings = manager->gameSettingsAggregator->UISettings();
    if (!timings) return;
    // The board leaves while the completion text shrinks away and the bar fades out: the part
    // of the sequence after the text's hold, up to the moment the next level is built.
    const float begin = timings->LevelCompleteTime() - timings->LevelTextAppearTime();
    const float window = timings->LevelTextAppearTime() + timings->LevelBarAppearTime();
    const Game::LevelController& level = *manager->Level();
    int32_t lastDiagonal = 0;
    for (const Game::FieldPart* part : level.Field().FieldParts()) {
        lastDiagonal = std::max(lastDiagonal, part->PositionOnGrid().x + part->PositionOnGrid().y);
    }
    // Every diagonal gets its full change inside the window, however many the board has, so that
    // the whole board stands at the handover share when the next one is built.
    shrinkSeconds = std::min(cellSeconds, window);
    const float step = lastDiagonal > 0
                           ? std::min(diagonalSeconds, (window - shrinkSeconds) / static_cast<float>(lastDiagonal))
                           : 0.0f;
    clock = 0;
    leaving = true;
    AddCells(level, begin, step);
    Game::FieldPart& block = manager->Level()->PlayerBlock();
    tiles.push_back({&block, block.GetTransform().LocalScale(), begin, 0, true});
}

void BoardTransition::Update() {
    if (tiles.empty()) return;
    // Moved here, frame by frame, not by a routine: the picture changes while tiles travel.
    Engine::PictureActivity::Note();
    clock += Engine::Time::DeltaTime();
    Place();
}

void BoardTransition::Place() {
    bool done = true;
    const float seconds = leaving ? shrinkSeconds : cellSeconds;
    for (const Tile& tile : tiles) {
        Game::FieldPart* part = tile.part.Get();
        if (!part) continue;
        const float t = seconds > 0 ? (clock - tile.start) / seconds : 1.0f;
        done = done && t >= 1;
        const float from = leaving ? 1.0f : handoverScale;
        const float g = from + (tile.end - from) * Grow(t);
        // A cell changes across the board only: its top stays where the pieces stand.
        const Engine::Vec3 scale =
            tile.whole ? tile.scale * g : Engine::Vec3(tile.scale.x * g, tile.scale.y, tile.scale.z * g);
        part->GetTransform().SetLocalScale(scale);
    }
    // Done: each piece keeps the scale it has (a leaving board its handover share) until the
    // pool gives it out again.
    if (done) tiles.clear();
}

}  // namespace App

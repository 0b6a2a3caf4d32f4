#include "app/board_transition.h"

#include <algorithm>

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
    for (Game::FieldPart* part : manager->Level()->Field().FieldParts()) {
        const Engine::Int2 cell = part->PositionOnGrid();
        const float start = stepSeconds * static_cast<float>(cell.x + cell.y);
        tiles.push_back({part, part->GetTransform().LocalScale(), start});
    }
    Place();
}

void BoardTransition::OnLevelCompleted() {
    const Game::GameManager* manager = gameManager.Get();
    const UI::UIManager* ui = uiManager.Get();
    tiles.clear();
    if (!manager || !manager->Level() || !manager->gameSettingsAggregator || (ui && ui->ReducedMotion())) return;
    const auto timings = manager->gameSettingsAggregator->UISettings();
    if (!timings) return;
    // The board leaves while the completion text shrinks away and the bar fades out: the part
    // of the sequence after the text's hold, up to the moment the next level is built.
    const float begin = timings->LevelCompleteTime() - timings->LevelTextAppearTime();
    const float window = timings->LevelTextAppearTime() + timings->LevelBarAppearTime();
    const auto& parts = manager->Level()->Field().FieldParts();
    int32_t lastDiagonal = 0;
    for (const Game::FieldPart* part : parts) {
        lastDiagonal = std::max(lastDiagonal, part->PositionOnGrid().x + part->PositionOnGrid().y);
    }
    // Every diagonal gets its full shrink inside the window, however many the board has.
    const float shrink = std::min(growSeconds, window);
    const float step = lastDiagonal > 0 ? std::min(stepSeconds, (window - shrink) / lastDiagonal) : 0.0f;
    clock = 0;
    leaving = true;
    for (Game::FieldPart* part : parts) {
        const Engine::Int2 cell = part->PositionOnGrid();
        tiles.push_back({part, part->GetTransform().LocalScale(), begin + step * static_cast<float>(cell.x + cell.y)});
    }
    // Each slab follows its tile half a shrink later, so that the board is gone, not just bare.
    for (const Engine::Ref<Game::FieldPart>& slab : manager->Level()->Underlay()) {
        const Game::FieldPart* part = slab.Get();
        if (!part) continue;
        const Engine::Int2 cell = part->PositionOnGrid();
        const float start = begin + step * static_cast<float>(cell.x + cell.y) + 0.5f * shrink;
        tiles.push_back({slab, part->GetTransform().LocalScale(), std::min(start, begin + window - shrink), true});
    }
    Game::FieldPart& block = manager->Level()->PlayerBlock();
    tiles.push_back({&block, block.GetTransform().LocalScale(), begin, true});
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
    for (const Tile& tile : tiles) {
        Game::FieldPart* part = tile.part.Get();
        if (!part) continue;
        const float t = growSeconds > 0 ? (clock - tile.start) / growSeconds : 1.0f;
        done = done && t >= 1;
        const float g = leaving ? 1 - Grow(t) : Grow(t);
        // A tile changes across the board only: its top stays where the pieces stand.
        const Engine::Vec3 scale =
            tile.whole ? tile.scale * g : Engine::Vec3(tile.scale.x * g, tile.scale.y, tile.scale.z * g);
        part->GetTransform().SetLocalScale(scale);
    }
    if (done) tiles.clear();
}

}  // namespace App

#include "app/board_arrival.h"

#include <algorithm>

#include "engine/picture_activity.h"
#include "engine/time.h"
#include "engine/transform.h"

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

void BoardArrival::Awake() {
    const Engine::Ref<BoardArrival> self(this);
    if (Game::GameManager* manager = gameManager.Get()) {
        runStartedSubscription = manager->LevelRunStarted().Subscribe([self] {
            if (BoardArrival* arrival = self.Get()) arrival->OnLevelRunStarted();
        });
    }
}

void BoardArrival::OnDestroy() {
    if (Game::GameManager* manager = gameManager.Get()) manager->LevelRunStarted().Unsubscribe(runStartedSubscription);
}

void BoardArrival::OnLevelRunStarted() {
    const Game::GameManager* manager = gameManager.Get();
    const int32_t number = manager->LevelNumber();
    const bool sameLevel = number == lastLevel;
    lastLevel = number;
    // Whatever arrives now replaces the board that was arriving.
    tiles.clear();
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

void BoardArrival::Update() {
    if (tiles.empty()) return;
    // Moved here, frame by frame, not by a routine: the picture changes while tiles travel.
    Engine::PictureActivity::Note();
    clock += Engine::Time::DeltaTime();
    Place();
}

void BoardArrival::Place() {
    bool done = true;
    for (const Tile& tile : tiles) {
        Game::FieldPart* part = tile.part.Get();
        if (!part) continue;
        const float t = growSeconds > 0 ? (clock - tile.start) / growSeconds : 1.0f;
        done = done && t >= 1;
        // Across the board only: the tile's top stays where the pieces stand.
        const float g = Grow(t);
        part->GetTransform().SetLocalScale({tile.scale.x * g, tile.scale.y, tile.scale.z * g});
    }
    if (done) tiles.clear();
}

}  // namespace App

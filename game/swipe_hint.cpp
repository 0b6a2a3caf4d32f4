#include "game/swipe_hint.h"

#include "engine/prefs_store.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace Game {

void SwipeHint::Awake() {
    const Engine::Ref<SwipeHint> self(this);
    if (GameManager* manager = gameManager.Get()) {
        completedSubscription = manager->LevelCompleted().Subscribe([self] {
            if (SwipeHint* hint = self.Get()) hint->OnLevelCompleted();
        });
        runStartedSubscription = manager->LevelRunStarted().Subscribe([self] {
            if (SwipeHint* hint = self.Get()) hint->OnLevelRunStarted();
        });
    }
}

void SwipeHint::OnLevelRunStarted() {
    // A new run: a new level, or the same one restarted or undone. Level 1's first swipe counts
    // for the level, not the run.
    const int32_t number = gameManager->LevelNumber();
    if (number != runLevel) swiped = false;
    runLevel = number;
    idle = 0;
    Hide();
}

void SwipeHint::OnDestroy() {
    if (GameManager* manager = gameManager.Get()) {
        manager->LevelCompleted().Unsubscribe(completedSubscription);
        manager->LevelRunStarted().Unsubscribe(runStartedSubscription);
    }
}

bool SwipeHint::Retired() const { return Engine::PrefsStore::Current().GetInt(RetiredKey, 0) != 0; }

void SwipeHint::OnLevelCompleted() {
    const GameManager* manager = gameManager.Get();
    Hide();
    if (!manager || manager->LevelNumber() < lastHintLevel || Retired()) return;
    Engine::PrefsStore::Current().SetInt(RetiredKey, 1);
    Engine::PrefsStore::Current().Save();
}

void SwipeHint::Update() {
    const GameManager* manager = gameManager.Get();
    const PlayComforts* comfort = comforts.Get();
    const LevelController* level = manager ? manager->Level() : nullptr;
    // The hint the player asked for glides on the same arrow, on any level, until the block moves.
    if (const std::optional<Hint>& asked = comfort ? comfort->ShownHint() : std::nullopt;
        level && manager->IsPlaying() && asked && asked->advice == Hint::Advice::Swipe) {
        ShowSwipe(*level, asked->swipe);
        return;
    }
    if (!level || !comfort || !manager->IsPlaying() || manager->LevelNumber() > lastHintLevel || Retired()) {
        Hide();
        return;
    }
    const bool pressed = inputManager && inputManager->IsMouseDown();
    const bool moving = level->MovementRules().IsMoving(level->PlayerBlock());
    if (moving) swiped = true;
    if (pressed || moving || comfort->SettingsOpen() || comfort->Stuck()) {
        idle = 0;
        Hide();
        return;
    }
    idle += Engine::Time::DeltaTime();
    if (Wanted()) {
        ShowFrom(*level);
    } else {
        Hide();
    }
}

bool SwipeHint::Wanted() const {
    const bool firstLevelStart = gameManager->LevelNumber() == 1 && !swiped;
    return firstLevelStart || idle >= idleSeconds;
}

void SwipeHint::ShowFrom(const LevelController& level) {
    const UI::SwipeArrow* a = arrow.Get();
    if (!a || a->Showing()) return;
    // Until the level's hint map is ready there is nothing to show; a later frame asks again.
    if (const std::optional<Rules::Swipe> next = comforts->ShortestSwipe()) ShowSwipe(level, *next);
}

void SwipeHint::ShowSwipe(const LevelController& level, Rules::Swipe swipe) {
    UI::SwipeArrow* a = arrow.Get();
    if (!a) return;
    const Engine::Int2 grid = Rules::GridDirection(swipe);
    const Engine::Transform& block = level.PlayerBlock().GetTransform();
    const Engine::Box3& board = level.Field().Bounds();
    const float cell = level.Field().FieldPartSize();
    // Just above the tiles, from the block's edge on the side it will move to.
    const Engine::Vec3 direction(static_cast<float>(grid.x), 0, static_cast<float>(-grid.y));
    if (a->Showing() && a->Direction() == direction) return;
    Engine::Vec3 from = block.Position() + direction * (block.LocalScale().x * 0.5f);
    from.y = board.center.y + board.size.y * 0.5f + 0.02f;
    a->Show(from, direction, cell);
}

void SwipeHint::Hide() {
    if (UI::SwipeArrow* a = arrow.Get(); a && a->Showing()) a->Hide();
}

}  // namespace Game

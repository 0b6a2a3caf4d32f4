/*
 * Passes each command to the current level, the comforts, the sound setting or the pointer. A
 * swipe either starts inside Swipe or enters a small ring that BeforeFrame empties later, and both
 * paths ask BlockCanTakeSwipe first. The ring belongs to one level, so level events, undo, restart
 * and a changed level pointer all empty it.
 */
#include "app/player_commands.h"

#include "app/game_scene.h"
#include "engine/picture_activity.h"
#include "game/sound_setting.h"

namespace App {

PlayerCommands::PlayerCommands(GameScene& game) : game(game) {
    Game::GameManager& manager = game.Manager();
    runStartedSubscription = manager.LevelRunStarted().Subscribe([this] { DropWaitingSwipes(); });
    completedSubscription = manager.LevelCompleted().Subscribe([this] { DropWaitingSwipes(); });
}

// Both handlers capture this, so they must be removed before the object goes.
PlayerCommands::~PlayerCommands() {
    game.Manager().LevelRunStarted().Unsubscribe(runStartedSubscription);
    game.Manager().LevelCompleted().Unsubscribe(completedSubscription);
}

void PlayerCommands::Give(PlayerCommand command) {
    switch (command) {
    case PlayerCommand::SwipeUp: Swipe(Rules::Swipe::Up); break;
    case PlayerCommand::SwipeDown: Swipe(Rules::Swipe::Down); break;
    case PlayerCommand::SwipeLeft: Swipe(Rules::Swipe::Left); break;
    case PlayerCommand::SwipeRight: Swipe(Rules::Swipe::Right); break;
    case PlayerCommand::Undo: Undo(); break;
    case PlayerCommand::Restart: Restart(); break;
    case PlayerCommand::Hint: Hint(); break;
    case PlayerCommand::Mute: Mute(); break;
    }
    // A command may change what the screen shows (a setting, an undo) outside any routine.
    Engine::PictureActivity::Note();
}

bool PlayerCommands::TakesSwipes() const {
    const Game::LevelController* level = game.Manager().Level();
    return level && !level->IsCompleted() && !game.Comforts().PanelOpen();
}

// TakesSwipes comes first because it rules out a null level, which the next line dereferences.
bool PlayerCommands::BlockCanTakeSwipe() const {
    if (!TakesSwipes()) return false;
    const Game::LevelController& level = *game.Manager().Level();
    return !level.MovementRules().IsMoving(level.PlayerBlock()) && !game.Comforts().HintAsked();
}

// The count matters even when the block rests: a new swipe must not overtake those still waiting
// for BeforeFrame.
bool PlayerCommands::Ready() const { return waitingCount == 0 && BlockCanTakeSwipe(); }

void PlayerCommands::Swipe(Rules::Swipe swipe) {
    if (!TakesSwipes()) return;
    if (Ready()) {
        StartSwipe(swipe);
        return;
    }
    if (waitingCount == MaxWaitingSwipes) return;
    if (waitingCount == 0) waitingFor = game.Manager().Level();
    // With first at 2 and one swipe waiting, the new one goes to slot (2 + 1) % 3 = 0.
    waiting[(first + waitingCount) % MaxWaitingSwipes] = swipe;
    ++waitingCount;
}

void PlayerCommands::StartSwipe(Rules::Swipe swipe) { game.Manager().Level()->Swipe(swipe); }

void PlayerCommands::BeforeFrame() {
    // An undo builds the level again without a new run: the level itself tells.
    if (!TakesSwipes() || game.Manager().Level() != waitingFor) DropWaitingSwipes();
    // A swipe refused at once (against an edge) leaves the block at rest for the next one.
    while (waitingCount > 0 && BlockCanTakeSwipe()) {
        // The swipe leaves the ring before it starts: if starting it ends the level, the handler
        // sets the count to 0, and a decrement after that would wrap around.
        const Rules::Swipe swipe = waiting[first];
        first = (first + 1) % MaxWaitingSwipes;
        --waitingCount;
        StartSwipe(swipe);
    }
}

void PlayerCommands::Undo() {
    DropWaitingSwipes();
    game.Comforts().Undo();
}

void PlayerCommands::Restart() {
    DropWaitingSwipes();
    game.Comforts().Restart();
}

void PlayerCommands::Hint() { game.Comforts().AskHint(); }

void PlayerCommands::Mute() { Game::SoundSetting::Toggle(); }

void PlayerCommands::Pointer(bool down, Engine::Vec2 position) { game.Scene().Pointer().SetPointer(down, position); }

void PlayerCommands::Wheel(float pixels) { game.Scene().Pointer().AddWheel(pixels); }

}  // namespace App

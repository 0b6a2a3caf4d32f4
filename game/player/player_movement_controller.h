#pragma once
// Turns each drag of the pointer into one continuous, accelerating move of the player block in the
// nearest of the four grid directions, and ignores drags while the block moves.
//
// Every move gets a fresh speed multiplier that rises from 0 to 1 over the acceleration time along
// the acceleration curve; the block's tweens and those of every cube it pushes read it, so a pushed
// line accelerates with the block. When a move ends the drag starts again from the pointer, so a
// pointer still held must travel the minimum distance again before the next move.
//
// Dispose only stops listening: a move under way runs on and its end still calls back into this
// object, so the object must outlive the movement rules' Dispose.

#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/field_parts_movement_controller.h"
#include "game/input_manager.h"
#include "game/player/player_entity.h"
#include "rules/swipe.h"
#include "settings/player_settings.h"

namespace Game::Player {

class PlayerMovementController {
public:
    // Inches of pointer travel that make a drag.
    static constexpr float MinDragDistance = 0.2f;

    // Initialises the pointer input with the minimum drag distance and listens to its drags.
    PlayerMovementController(InputManager& inputManager, const Settings::PlayerSettings& settings, PlayerEntity& player,
                             FieldPartsMovementController& fieldPartsMovementController);
    PlayerMovementController(const PlayerMovementController&) = delete;
    PlayerMovementController& operator=(const PlayerMovementController&) = delete;
    ~PlayerMovementController();

    bool IsPlayerMoving() const { return isPlayerMoving; }

    // The move a drag along the swipe makes, for a swipe given as a command (a key, a script);
    // ignored, as a drag is, while the block moves and once disposed.
    void Swipe(Rules::Swipe swipe);

    // Stops listening to drags. Safe to call twice.
    void Dispose();

private:
    void OnDrag(Engine::Vec2 direction);
    void Move(Engine::Int2 gridDirection);
    void OnMoveEnded();
    // The grid direction whose world direction makes the smallest angle with the given one; on
    // equal angles the earlier of forward, back, left, right (the swipes up, down, left, right).
    static Engine::Int2 GetGridDirection(Engine::Vec3 newDirection);

    const Settings::PlayerSettings& settings;
    Engine::Ref<PlayerEntity> player;
    FieldPartsMovementController& fieldPartsMovementController;
    Engine::Ref<InputManager> inputManager;
    Engine::SubscriptionId dragSubscription = 0;
    Engine::RoutineHandle accelerationRoutine;
    bool isPlayerMoving = false;
    bool disposed = false;
};

}  // namespace Game::Player

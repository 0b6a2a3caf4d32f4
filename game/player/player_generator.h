#pragma once
// Places the player block on the layout's player start when a level is built, and gives it back
// to the pool when the level is disposed.

#include "engine/object.h"
#include "game/field_entity.h"
#include "game/level_assets.h"
#include "game/player/player_entity.h"
#include "settings/levels/level_setting.h"
#include "settings/player_settings.h"

namespace Game::Player {

class PlayerGenerator {
public:
    // The layout must have a player start and the assets the block's template (with a
    // PlayerEntity) and material, as LevelController::Create checks; anything else is a programmer
    // error, found before anything is taken from the pool.
    PlayerGenerator(const Settings::PlayerSettings& settings, FieldEntity& field,
                    const Settings::Levels::LevelSetting& levelSetting, const LevelAssets& assets);
    PlayerGenerator(const PlayerGenerator&) = delete;
    PlayerGenerator& operator=(const PlayerGenerator&) = delete;

    PlayerEntity& Player() const { return *player; }

    // Pushes the block back into the pool, which stops its tweens. Safe to call twice.
    void Dispose();

private:
    PlayerEntity* player = nullptr;
    Engine::Ref<PlayerEntity> playerRef;
    bool disposed = false;
};

}  // namespace Game::Player

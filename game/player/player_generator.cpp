/*
 * Checks the block template, the material and the layout's player start, then takes one block from
 * the object pool and sets it up standing on its start cell. The block belongs to the pool
 * throughout: it is borrowed at construction and handed back by Dispose.
 */
#include "game/player/player_generator.h"

#include <optional>
#include <string>

#include "engine/programmer_error.h"
#include "utilities/object_pool.h"

namespace Game::Player {

PlayerGenerator::PlayerGenerator(const Settings::PlayerSettings& settings, FieldEntity& field,
                                 const Settings::Levels::LevelSetting& levelSetting, const LevelAssets& assets) {
    const PlayerEntity* prefab = assets.playerPrefab ? assets.playerPrefab->GetComponent<PlayerEntity>() : nullptr;
    if (!prefab)
        Engine::ProgrammerError<std::logic_error>("the player block template is missing or has no PlayerEntity");
    if (!assets.playerMaterial) Engine::ProgrammerError<std::logic_error>("the player block's material is missing");
    const std::optional<Engine::Int2> start = levelSetting.GetPlayerGridPosition();
    if (!start) {
        Engine::ProgrammerError<std::logic_error>("the layout has no player start (code " +
                                                  std::to_string(Settings::Levels::CellCode::Player) + ")");
    }

    // A constructor that fails leaves no object to call Dispose on, so the pull has to stay below
    // the checks.
    player = Utilities::ObjectPool::PullOrCreate(prefab);
    playerRef = player;
    bool isOutsideField = false;
    const Engine::Vec3 cell = field.GetGridPosition(*start, isOutsideField);
    // The block's centre stands half a block plus half a cell above the cell's centre.
    const Engine::Vec3 position = cell + Engine::Vec3(0, 1, 0) * (settings.PlayerSize() + field.FieldPartSize()) * 0.5f;
    // For example, a block of size 0.8 on cells of size 1 is centred 0.9 above its cell's centre.
    player->Initialize(*start, position, assets.playerMaterial, settings.PlayerSize());
}

void PlayerGenerator::Dispose() {
    if (disposed) return;
    disposed = true;
    if (PlayerEntity* block = playerRef.Get()) Utilities::ObjectPool::Push(block);
}

}  // namespace Game::Player

#pragma once
// Places one cube on every layout cell of code 2 when a level is built, and gives the cubes that
// are still on the board back to the pool when the level is disposed. A fallen cube is back in the
// pool already (and inactive), so it is not pushed twice.

#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/object.h"
#include "game/cube/cube_entity.h"
#include "game/field_entity.h"
#include "game/level_assets.h"
#include "settings/cube_settings.h"
#include "settings/levels/level_setting.h"

namespace Game::Cube {

class CubeGenerator {
public:
    // A layout with cubes needs the cube template (with a CubeEntity) and material in the assets,
    // as LevelController::Create checks; without them it is a programmer error, found before
    // anything is taken from the pool.
    CubeGenerator(const Settings::CubeSettings& settings, FieldEntity& field,
                  const Settings::Levels::LevelSetting& levelSetting, const LevelAssets& assets);
    CubeGenerator(const CubeGenerator&) = delete;
    CubeGenerator& operator=(const CubeGenerator&) = delete;

    // In generation order: i ascending, and for each i, j ascending.
    const std::vector<CubeEntity*>& Cubes() const { return cubes; }

    // Pushes every cube that has not fallen back into the pool. Safe to call twice.
    void Dispose();

private:
    std::vector<CubeEntity*> SpawnCubes(const Settings::Levels::LevelSetting::Grid& codes, const CubeEntity& prefab,
                                        const std::shared_ptr<Engine::Material>& material);

    const Settings::CubeSettings& settings;
    FieldEntity& field;
    std::vector<CubeEntity*> cubes;
    std::vector<Engine::Ref<CubeEntity>> cubeRefs;
    bool disposed = false;
};

}  // namespace Game::Cube

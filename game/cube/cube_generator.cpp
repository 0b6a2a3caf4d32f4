/*
 * Turns the layout's cube cells into pooled cubes standing on the board, and hands back those
 * still in play at the end. The board must be initialised first, because its grid size and cell
 * positions place the cubes. The constructor fills two lists of the same cubes: plain pointers for
 * callers, and references that Dispose tests before it pushes.
 */
#include "game/cube/cube_generator.h"

#include <algorithm>

#include "engine/programmer_error.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/layer.h"
#include "utilities/layer_utils.h"
#include "utilities/object_pool.h"

namespace Game::Cube {

using Settings::Levels::CellCode;

CubeGenerator::CubeGenerator(const Settings::CubeSettings& settings, FieldEntity& field,
                             const Settings::Levels::LevelSetting& levelSetting, const LevelAssets& assets)
    : settings(settings), field(field) {
    const CubeEntity* prefab = assets.cubePrefab ? assets.cubePrefab->GetComponent<CubeEntity>() : nullptr;
    const auto codes = levelSetting.Field();
    const bool hasCubes = std::any_of(codes.begin(), codes.end(), [](const std::vector<int32_t>& column) {
        return std::find(column.begin(), column.end(), CellCode::Cube) != column.end();
    });
    // A layout without cubes passes with neither template nor material, since nothing is spawned
    // for it.
    if (hasCubes && !prefab)
        Engine::ProgrammerError<std::logic_error>("the cube template is missing or has no CubeEntity");
    if (hasCubes && !assets.cubeMaterial) Engine::ProgrammerError<std::logic_error>("the cubes' material is missing");
    if (hasCubes) cubes = SpawnCubes(codes, *prefab, assets.cubeMaterial);
    cubeRefs.assign(cubes.begin(), cubes.end());
}

std::vector<CubeEntity*> CubeGenerator::SpawnCubes(const Settings::Levels::LevelSetting::Grid& codes,
                                                   const CubeEntity& prefab,
                                                   const std::shared_ptr<Engine::Material>& material) {
    const Engine::Int2 size = field.GridSize();
    const float cubeSize = settings.CubeSize();
    std::vector<CubeEntity*> result;
    // The loops run over the board's grid but index the layout, so the board must come from this
    // same layout; a larger board would read past the end of codes.
    for (int32_t i = 0; i < size.x; ++i) {
        for (int32_t j = 0; j < size.y; ++j) {
            if (codes[static_cast<size_t>(i)][static_cast<size_t>(j)] != CellCode::Cube) continue;
            bool isOutsideField = false;
            // With cubes of 1 on cells of 2, the centre rises (1 + 2) * 0.5 = 1.5: 1 to the tile's
            // top, then 0.5 to the cube's middle.
            const Engine::Vec3 cell = field.GetGridPosition(i, j, isOutsideField);
            // A pulled cube may have served an earlier level, so its placement, material, layer
            // and grid cell are all set again.
            CubeEntity* cube = Utilities::ObjectPool::PullOrCreate(&prefab);
            // The cube's centre stands half a cube plus half a cell above the cell's centre.
            cube->SetPosition(cell + Engine::Vec3(0, 1, 0) * (cubeSize + field.FieldPartSize()) * 0.5f);
            cube->SetMaterial(material);
            Utilities::LayerUtils::SetLayer(*cube, Layer::Cube);
            Engine::Transform& t = cube->GetTransform();
            t.SetLocalScale(Engine::Vec3(cubeSize));
            t.SetRotation(Engine::Quat(1, 0, 0, 0));
            cube->Initialize({i, j}, true, true, settings.CanMoveAnotherPart());
            result.push_back(cube);
        }
    }
    return result;
}

void CubeGenerator::Dispose() {
    if (disposed) return;
    disposed = true;
    // The pool deactivates what it takes back: an active cube has not fallen yet. Pushing a cube
    // that is still falling stops its fall, so the fall's own push never comes.
    for (const Engine::Ref<CubeEntity>& ref : cubeRefs) {
        CubeEntity* cube = ref.Get();
        if (cube && cube->GetSceneObject().ActiveSelf()) Utilities::ObjectPool::Push(cube);
    }
}

}  // namespace Game::Cube

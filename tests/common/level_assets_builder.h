#pragma once
// The templates of a level's pieces as the scene assembly builds them (a unit cube with a mesh
// renderer and its piece component, on its layer; the player block with its trail), made here so
// that the game's tests need no scene assembly; with plain coloured materials in place of the
// content's.

#include <memory>

#include "engine/curve.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/object_store.h"
#include "engine/trail_renderer.h"
#include "game/cube/cube_entity.h"
#include "game/field_part.h"
#include "game/layer.h"
#include "game/level_assets.h"
#include "game/player/player_entity.h"

namespace Testing {

inline std::shared_ptr<Engine::Material> ColouredMaterial(const char* name, Engine::Rgba colour) {
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(colour);
    return material;
}

inline Engine::SceneObject& UnitCubeTemplate(Engine::TemplateLibrary& library, const char* name, int32_t layer) {
    Engine::SceneObject& prefab = library.CreateTemplate(name);
    prefab.AddComponent<Engine::MeshRenderer>().SetSharedMesh(Engine::Mesh::UnitCube());
    prefab.SetLayer(layer);
    return prefab;
}

inline Game::LevelAssets BuildStandardLevelAssets(Engine::TemplateLibrary& library) {
    Engine::SceneObject& fieldPart = UnitCubeTemplate(library, "FieldPart", Game::Layer::Field);
    fieldPart.AddComponent<Game::FieldPart>();

    // Half the block wide where it leaves the block, gone within 0.3 s.
    Engine::SceneObject& player = UnitCubeTemplate(library, "Player", Game::Layer::Player);
    auto& trail = player.AddComponent<Engine::TrailRenderer>();
    trail.SetWidthCurve(Engine::Curve::Linear(0, 0.5f, 1, 0));
    trail.SetTime(0.3f);
    trail.SetColor({1, 0.62f, 0.45f, 0.6f});
    player.AddComponent<Game::Player::PlayerEntity>().SetTrailRenderer(&trail);

    Engine::SceneObject& cube = UnitCubeTemplate(library, "Cube", Game::Layer::Cube);
    cube.AddComponent<Game::Cube::CubeEntity>();

    Game::LevelAssets assets;
    assets.fieldPartPrefab = &fieldPart;
    assets.fieldMaterial = ColouredMaterial("FieldMaterial", {1, 1, 1, 1});
    assets.playerPrefab = &player;
    assets.playerMaterial = ColouredMaterial("PlayerMaterial", {0.95f, 0.35f, 0.25f, 1});
    assets.cubePrefab = &cube;
    assets.cubeMaterial = ColouredMaterial("CubeMaterial", {0.2f, 0.3f, 0.8f, 1});
    return assets;
}

}  // namespace Testing

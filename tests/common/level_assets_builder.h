#pragma once
// The standard templates and materials of a level, built in a template library the way the scene
// assembly builds them: a unit-cube mesh renderer with a material on the floor tile, the player
// block (with its trail) and the cube.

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

inline Engine::SceneObject& CubeTemplate(Engine::TemplateLibrary& library, const char* name) {
    Engine::SceneObject& prefab = library.CreateTemplate(name);
    prefab.AddComponent<Engine::MeshRenderer>().SetSharedMesh(Engine::Mesh::UnitCube());
    return prefab;
}

inline Game::LevelAssets BuildStandardLevelAssets(Engine::TemplateLibrary& library) {
    Game::LevelAssets assets;

    Engine::SceneObject& fieldPart = CubeTemplate(library, "FieldPart");
    fieldPart.AddComponent<Game::FieldPart>();
    fieldPart.SetLayer(Game::Layer::Field);
    assets.fieldPartPrefab = &fieldPart;
    assets.fieldMaterial = ColouredMaterial("FieldMaterial", {1, 1, 1, 1});

    Engine::SceneObject& player = CubeTemplate(library, "Player");
    auto& trail = player.AddComponent<Engine::TrailRenderer>();
    trail.SetWidthCurve(Engine::Curve::Linear(0, 0.5f, 1, 0));
    trail.SetTime(0.3f);
    player.AddComponent<Game::Player::PlayerEntity>().SetTrailRenderer(&trail);
    player.SetLayer(Game::Layer::Player);
    assets.playerPrefab = &player;
    assets.playerMaterial = ColouredMaterial("PlayerMaterial", {0.95f, 0.35f, 0.25f, 1});

    Engine::SceneObject& cube = CubeTemplate(library, "Cube");
    cube.AddComponent<Game::Cube::CubeEntity>();
    cube.SetLayer(Game::Layer::Cube);
    assets.cubePrefab = &cube;
    assets.cubeMaterial = ColouredMaterial("CubeMaterial", {0.2f, 0.3f, 0.8f, 1});
    return assets;
}

}  // namespace Testing

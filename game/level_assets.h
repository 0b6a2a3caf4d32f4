#pragma once
// The template objects and materials that the settings name by string, resolved by the scene
// assembly. Templates belong to a TemplateLibrary that outlives every level; pieces are cloned
// from them through the object pool.

#include <memory>
#include <optional>
#include <string>

#include "engine/material.h"
#include "engine/scene_object.h"

namespace Game {

struct LevelAssets {
    // Floor tile and underlay block: a FieldPart with a mesh renderer.
    const Engine::SceneObject* fieldPartPrefab = nullptr;
    // Base of the board's two materials.
    std::shared_ptr<Engine::Material> fieldMaterial;
    // The player block: a PlayerEntity with a mesh renderer and its trail.
    const Engine::SceneObject* playerPrefab = nullptr;
    std::shared_ptr<Engine::Material> playerMaterial;
    // A cube: a CubeEntity with a mesh renderer.
    const Engine::SceneObject* cubePrefab = nullptr;
    std::shared_ptr<Engine::Material> cubeMaterial;

    // Why these cannot build a level (a missing template or material, a template without the
    // piece's component or renderer), or nothing when they can.
    std::optional<std::string> Validate() const;
};

}  // namespace Game

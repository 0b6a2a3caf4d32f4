#include "app/level_templates.h"

#include <memory>

#include "engine/curve.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/trail_renderer.h"
#include "game/cube/cube_entity.h"
#include "game/field_part.h"
#include "game/layer.h"
#include "game/player/player_entity.h"

namespace App {
namespace {

Engine::SceneObject& UnitCube(Engine::TemplateLibrary& library, const char* name, int32_t layer) {
    Engine::SceneObject& prefab = library.CreateTemplate(name);
    prefab.AddComponent<Engine::MeshRenderer>().SetSharedMesh(Engine::Mesh::UnitCube());
    prefab.SetLayer(layer);
    return prefab;
}

// A lighter square standing proud of the block's top: the player block differs from the cubes in
// form, not only in colour, so it is found at a glance and in greyscale.
void AddRaisedFace(Engine::TemplateLibrary& library, Engine::SceneObject& block, Engine::Rgba color) {
    constexpr float kSide = 0.66f;
    constexpr float kRise = 0.07f;
    Engine::SceneObject& face = library.CreateTemplate("Raised Face", &block.GetTransform());
    face.SetLayer(block.Layer());
    face.GetTransform().SetLocalPosition({0, 0.5f + kRise * 0.5f, 0});
    face.GetTransform().SetLocalScale({kSide, kRise, kSide});
    auto& renderer = face.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMesh(Engine::Mesh::UnitCube());
    auto material = std::make_shared<Engine::Material>("PlayerFaceMaterial", Engine::Material::Lit);
    material->SetColor(color);
    renderer.SetSharedMaterial(std::move(material));
    // Its own shadow on the block's top would only flicker.
    renderer.SetCastShadows(false);
}

}  // namespace

void AddLevelTemplates(Engine::TemplateLibrary& library, const Settings::SceneSettings& look) {
    // The tiles' tops are one plane that only the pieces shade; tiles shading their neighbours
    // would only draw speckled lines along the seams.
    Engine::SceneObject& tile = UnitCube(library, FieldPartTemplate, Game::Layer::Field);
    tile.GetComponent<Engine::MeshRenderer>()->SetCastShadows(false);
    tile.AddComponent<Game::FieldPart>();

    Engine::SceneObject& player = UnitCube(library, PlayerTemplate, Game::Layer::Player);
    auto& trail = player.AddComponent<Engine::TrailRenderer>();
    // It thins to nothing along its length: it shows the slide without hiding the board.
    trail.SetWidthCurve(Engine::Curve::Linear(0, look.playerTrailWidth, 1, 0));
    trail.SetTime(look.playerTrailTime);
    trail.SetColor(look.playerTrailColor);
    player.AddComponent<Game::Player::PlayerEntity>().SetTrailRenderer(&trail);
    AddRaisedFace(library, player, look.playerFaceColor);

    UnitCube(library, CubeTemplate, Game::Layer::Cube).AddComponent<Game::Cube::CubeEntity>();
}

}  // namespace App

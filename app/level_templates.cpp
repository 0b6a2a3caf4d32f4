#include "app/level_templates.h"

#include "engine/curve.h"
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

}  // namespace

void AddLevelTemplates(Engine::TemplateLibrary& library, const SceneSettings& look) {
    UnitCube(library, FieldPartTemplate, Game::Layer::Field).AddComponent<Game::FieldPart>();

    Engine::SceneObject& player = UnitCube(library, PlayerTemplate, Game::Layer::Player);
    auto& trail = player.AddComponent<Engine::TrailRenderer>();
    // It thins to nothing along its length: it shows the slide without hiding the board.
    trail.SetWidthCurve(Engine::Curve::Linear(0, look.playerTrailWidth, 1, 0));
    trail.SetTime(look.playerTrailTime);
    trail.SetColor(look.playerTrailColor);
    player.AddComponent<Game::Player::PlayerEntity>().SetTrailRenderer(&trail);

    UnitCube(library, CubeTemplate, Game::Layer::Cube).AddComponent<Game::Cube::CubeEntity>();
}

}  // namespace App

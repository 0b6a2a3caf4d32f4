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

// The trail is half the block wide where it leaves the block and thins to nothing within a
// third of a second: short and thin, so it shows the slide without hiding the board.
constexpr float kTrailWidth = 0.5f;
constexpr float kTrailSeconds = 0.3f;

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
    trail.SetWidthCurve(Engine::Curve::Linear(0, kTrailWidth, 1, 0));
    trail.SetTime(kTrailSeconds);
    trail.SetColor(look.playerTrailColor);
    player.AddComponent<Game::Player::PlayerEntity>().SetTrailRenderer(&trail);

    UnitCube(library, CubeTemplate, Game::Layer::Cube).AddComponent<Game::Cube::CubeEntity>();
}

}  // namespace App

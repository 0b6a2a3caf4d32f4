/*
 * Checks that the templates and materials a level is built from can be used, and words the first
 * problem found as text. One shared check runs over the three templates, then the materials are
 * tested for null; the first failure ends the run, so a single reason is reported even when
 * several things are wrong.
 */
#include "game/level_assets.h"

#include "engine/mesh_renderer.h"
#include "game/cube/cube_entity.h"
#include "game/field_part.h"
#include "game/player/player_entity.h"

namespace Game {
namespace {

template <class Piece>
std::optional<std::string> CheckTemplate(const Engine::SceneObject* prefab, const char* what, const char* piece) {
    // Has to come first: the checks below call through the pointer.
    if (!prefab) return std::string("the ") + what + " template is missing";
    if (!prefab->GetComponent<Piece>())
        return std::string("the ") + what + " template " + prefab->Name() + " has no " + piece;
    if (!prefab->GetComponent<Engine::MeshRenderer>()) {
        return std::string("the ") + what + " template " + prefab->Name() + " has no mesh renderer";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelAssets::Validate() const {
    if (auto reason = CheckTemplate<FieldPart>(fieldPartPrefab, "floor tile", "FieldPart")) return reason;
    if (auto reason = CheckTemplate<Player::PlayerEntity>(playerPrefab, "player block", "PlayerEntity")) return reason;
    if (auto reason = CheckTemplate<Cube::CubeEntity>(cubePrefab, "cube", "CubeEntity")) return reason;
    if (!fieldMaterial) return std::string("the board's base material is missing");
    if (!playerMaterial) return std::string("the player block's material is missing");
    if (!cubeMaterial) return std::string("the cubes' material is missing");
    return std::nullopt;
}

}  // namespace Game

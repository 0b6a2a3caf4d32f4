/*
 * Readies a block for a level, whether new or reused, by setting its look, place and grid cell.
 */
#include "game/player/player_entity.h"

#include <utility>

#include "utilities/trail_renderer_utils.h"

namespace Game::Player {

void PlayerEntity::Initialize(Engine::Int2 positionOnGrid, Engine::Vec3 position,
                              std::shared_ptr<Engine::Material> material, float size) {
    SetScale(Engine::Vec3(size));
    SetPosition(position);
    SetMaterial(std::move(material));
    FieldPart::Initialize(positionOnGrid, true, false, true);
    if (isTrailScaled) return;
    // Without a trail the flag stays false, so a trail set later is scaled at the next call.
    if (Engine::TrailRenderer* trail = trailRenderer.Get()) {
        Utilities::TrailRendererUtils::ScaleTrailWidth(*trail, size);
        isTrailScaled = true;
    }
}

}  // namespace Game::Player

#include "game/player/player_entity.h"

#include <utility>
#include <vector>

#include "engine/curve.h"

namespace Game::Player {
namespace {

Engine::Curve Scaled(const Engine::Curve& curve, float factor) {
    std::vector<Engine::CurveKey> keys = curve.Keys();
    for (Engine::CurveKey& key : keys) {
        key.value *= factor;
        key.inTangent *= factor;
        key.outTangent *= factor;
        key.inWeight *= factor;
        key.outWeight *= factor;
    }
    return Engine::Curve(std::move(keys));
}

}  // namespace

void PlayerEntity::Initialize(Engine::Int2 positionOnGrid, Engine::Vec3 position,
                              std::shared_ptr<Engine::Material> material, float size) {
    SetScale(Engine::Vec3(size));
    SetPosition(position);
    SetMaterial(std::move(material));
    FieldPart::Initialize(positionOnGrid, true, false, true);
    if (isTrailScaled) return;
    if (Engine::TrailRenderer* trail = trailRenderer.Get()) {
        trail->SetWidthCurve(Scaled(trail->WidthCurve(), size));
        isTrailScaled = true;
    }
}

}  // namespace Game::Player

#pragma once
// The player block: a piece that never leaves the board and pushes what is in its way, with a
// trail whose width follows the block's size.

#include <memory>

#include "engine/clone_map.h"
#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/trail_renderer.h"
#include "game/field_part.h"

namespace Game::Player {

class PlayerEntity final : public Engine::Cloneable<PlayerEntity, FieldPart> {
public:
    EDGEFALL_COMPONENT_KIND(PlayerEntity, FieldPart);

    // Prepares a block taken from the pool: scale, world position, material, the piece's cell
    // and flags, and, the first time this object is used, the trail's width scaled by the size.
    void Initialize(Engine::Int2 positionOnGrid, Engine::Vec3 position, std::shared_ptr<Engine::Material> material,
                    float size);
    using FieldPart::Initialize;

    // The y component of the block's local scale.
    float Height() const { return Scale().y; }

    // Set in the block's template; clones point at their own trail.
    Engine::TrailRenderer* TrailRenderer() const { return trailRenderer.Get(); }
    void SetTrailRenderer(Engine::TrailRenderer* trail) { trailRenderer = trail; }
    void RemapReferences(const Engine::CloneMap& map) override { trailRenderer = map.Remap(trailRenderer); }

private:
    Engine::Ref<Engine::TrailRenderer> trailRenderer;
    // Lives as long as the pooled object, so a block reused in a later level is scaled once.
    bool isTrailScaled = false;
};

}  // namespace Game::Player

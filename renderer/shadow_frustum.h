#pragma once
// Where the light looks from when it draws the shadow map: an orthographic view along the
// light's direction that covers the shadow receivers tightly (so the map's texels are spent on
// the board) and reaches back far enough towards the light to hold every caster above them.

#include <span>

#include "engine/math_types.h"

namespace Renderer {

struct ShadowFrustum {
    Engine::Mat4 viewProjection{1};
    Engine::Vec2 worldSize{0};  // width and height of the covered area across the light
};

// `lightDirection` is the way the light travels. Without receivers there is nothing to cover
// and the result is empty (worldSize zero).
ShadowFrustum FitShadowFrustum(Engine::Vec3 lightDirection, std::span<const Engine::Box3> receivers,
                               std::span<const Engine::Box3> casters);

}  // namespace Renderer

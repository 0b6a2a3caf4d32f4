#pragma once
// The triangles of a trail: a ribbon along a path that always faces the camera, as wide at each
// point as the width curve says there (curve time 0 at the head, 1 at the tail, by distance
// along the path).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/curve.h"
#include "engine/math_types.h"

namespace Renderer {

struct RibbonMesh {
    std::vector<Engine::Vec3> positions;  // two per path point: left edge, right edge
    std::vector<float> along;             // 0 at the head, 1 at the tail, per vertex
    std::vector<uint16_t> indices;        // two triangles per path segment
};

// `path` runs from the tail (oldest point) to the head (the object's current position).
// Points closer than a hair to the one before are skipped; fewer than two distinct points give
// an empty ribbon.
RibbonMesh BuildRibbon(std::span<const Engine::Vec3> path, const Engine::Curve& width, Engine::Vec3 cameraPosition);

}  // namespace Renderer

#pragma once
// The quads of a particle system: one square per live particle, facing the camera, sized by the
// particle's size, coloured by its colour now, and ordered from the farthest to the nearest so
// that blending composes them correctly.

#include <cstdint>
#include <vector>

#include "engine/math_types.h"
#include "engine/particle_system.h"
#include "renderer/stream_vertex.h"

namespace Renderer {

struct BillboardView {
    Engine::Vec3 position{0};  // the camera's
    Engine::Vec3 right{1, 0, 0};
    Engine::Vec3 up{0, 1, 0};
};

struct BillboardMesh {
    std::vector<StreamVertex> vertices;  // four per particle: lower-left, lower-right, upper-right, upper-left
    std::vector<uint16_t> indices;
};

// `tint` multiplies every particle's colour (the material's colour).
BillboardMesh BuildBillboards(const Engine::ParticleSystem& system, const BillboardView& view, Engine::Rgba tint);

}  // namespace Renderer

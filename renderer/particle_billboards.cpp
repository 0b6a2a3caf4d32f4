/*
 * Sorts particle indices by distance from the camera instead of moving the particles, then expands
 * each one in that order into four corners and two triangles. The vertex and index arrays grow
 * together, so the number of vertices so far gives each quad its first index.
 */
#include "renderer/particle_billboards.h"

#include <algorithm>

#include "engine/stable_sort.h"

namespace Renderer {

namespace {
// Four vertices per particle must stay addressable by 16-bit indices.
constexpr size_t kMaxQuads = 16383;
}  // namespace

BillboardMesh BuildBillboards(const Engine::ParticleSystem& system, const BillboardView& view, Engine::Rgba tint) {
    const std::vector<Engine::Particle>& particles = system.Particles();
    // The cap applies before sorting, so a system with 20000 particles loses the last 3617 of its
    // list, whatever their distance.
    std::vector<float> distance(std::min(particles.size(), kMaxQuads));
    for (size_t i = 0; i < distance.size(); ++i) distance[i] = glm::distance(particles[i].position, view.position);
    const std::vector<size_t> order =
        Engine::StableOrder(distance.size(), [&](size_t a, size_t b) { return distance[a] > distance[b]; });

    BillboardMesh mesh;
    mesh.vertices.reserve(order.size() * 4);
    mesh.indices.reserve(order.size() * 6);
    for (size_t i : order) {
        const Engine::Particle& p = particles[i];
        Engine::Rgba c = system.ColorOf(p);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        const Engine::Rgba32 color = Engine::ToRgba32(c);
        // A negative size counts as zero, which gives a quad without area rather than one turned
        // upside down.
        const float half = std::max(0.0f, p.startSize) * 0.5f;
        const Engine::Vec3 r = view.right * half;
        const Engine::Vec3 u = view.up * half;
        const auto base = static_cast<uint16_t>(mesh.vertices.size());
        mesh.vertices.push_back({p.position - r - u, {0, 0}, color});
        mesh.vertices.push_back({p.position + r - u, {1, 0}, color});
        mesh.vertices.push_back({p.position + r + u, {1, 1}, color});
        mesh.vertices.push_back({p.position - r + u, {0, 1}, color});
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<uint16_t>(base + k));
    }
    return mesh;
}

}  // namespace Renderer

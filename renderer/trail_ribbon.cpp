#include "renderer/trail_ribbon.h"

#include <algorithm>

namespace Renderer {

namespace {

constexpr float kMinSegment = 1e-4f;
// Two vertices per point must stay addressable by 16-bit indices.
constexpr size_t kMaxPoints = 30000;

// Across the path at a point, facing the camera; `previous` keeps the side steady where the
// path points straight at the camera.
Engine::Vec3 SideAt(Engine::Vec3 point, Engine::Vec3 tangent, Engine::Vec3 cameraPosition, Engine::Vec3 previous) {
    const Engine::Vec3 side = glm::cross(tangent, cameraPosition - point);
    const float length = glm::length(side);
    if (length > 1e-6f) return side / length;
    if (glm::length(previous) > 0) return previous;
    const Engine::Vec3 up = std::abs(tangent.y) < 0.99f ? Engine::Vec3(0, 1, 0) : Engine::Vec3(1, 0, 0);
    return glm::normalize(glm::cross(tangent, up));
}

}  // namespace

RibbonMesh BuildRibbon(std::span<const Engine::Vec3> path, const Engine::Curve& width, Engine::Vec3 cameraPosition) {
    std::vector<Engine::Vec3> points;
    points.reserve(std::min(path.size(), kMaxPoints));
    // Keep the head end when the path is too long: that is the part the player looks at.
    const size_t first = path.size() > kMaxPoints ? path.size() - kMaxPoints : 0;
    for (size_t i = first; i < path.size(); ++i) {
        if (points.empty() || glm::distance(points.back(), path[i]) >= kMinSegment) {
            points.push_back(path[i]);
        } else if (i + 1 == path.size()) {
            points.back() = path[i];  // the head wins over a point just under it
        }
    }
    RibbonMesh mesh;
    if (points.size() < 2) return mesh;

    std::vector<float> fromHead(points.size(), 0);
    for (size_t i = points.size() - 1; i-- > 0;) {
        fromHead[i] = fromHead[i + 1] + glm::distance(points[i], points[i + 1]);
    }
    const float total = fromHead.front();

    Engine::Vec3 side(0);
    for (size_t i = 0; i < points.size(); ++i) {
        const Engine::Vec3 before = points[i == 0 ? 0 : i - 1];
        const Engine::Vec3 after = points[i + 1 == points.size() ? i : i + 1];
        side = SideAt(points[i], glm::normalize(after - before), cameraPosition, side);
        const float t = fromHead[i] / total;
        const float halfWidth = std::max(0.0f, width.Evaluate(t)) * 0.5f;
        mesh.positions.push_back(points[i] - side * halfWidth);
        mesh.positions.push_back(points[i] + side * halfWidth);
        mesh.along.push_back(t);
        mesh.along.push_back(t);
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto a = static_cast<uint16_t>(2 * i);
        for (uint16_t k : {0, 1, 3, 0, 3, 2}) mesh.indices.push_back(static_cast<uint16_t>(a + k));
    }
    return mesh;
}

}  // namespace Renderer

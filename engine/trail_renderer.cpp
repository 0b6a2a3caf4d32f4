#include "engine/trail_renderer.h"

#include "engine/scene.h"
#include "engine/transform.h"

namespace Engine {

void TrailRenderer::LateUpdate() {
    const double now = GetScene()->Time();
    while (!points.empty() && now - points.front().time >= time) points.pop_front();
    if (!emitting) return;
    const Vec3 position = GetTransform().Position();
    if (points.empty() || glm::distance(points.back().position, position) >= minVertexDistance) {
        points.push_back({position, now});
    }
}

}  // namespace Engine

#include "engine/trail_renderer.h"

#include <algorithm>

#include "engine/picture_activity.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace Engine {

void TrailRenderer::LateUpdate() {
    const double now = GetScene()->Time();
    const Vec3 position = GetTransform().Position();
    // The ribbon runs from the points to the object: it shows, and changes as points age out,
    // while a point lies away from the object. Points under a resting object show nothing.
    const auto shows = [&] {
        return std::any_of(points.begin(), points.end(), [&](const TrailPoint& p) { return p.position != position; });
    };
    const bool showed = shows();
    while (!points.empty() && now - points.front().time >= time) points.pop_front();
    if (emitting && (points.empty() || glm::distance(points.back().position, position) >= minVertexDistance)) {
        points.push_back({position, now});
    }
    if (showed || shows()) PictureActivity::Note();
}

}  // namespace Engine

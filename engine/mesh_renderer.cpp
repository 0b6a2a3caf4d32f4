/*
 * Computes world bounds by transforming the eight corners of the mesh's local box.
 */
#include "engine/mesh_renderer.h"

#include "engine/transform.h"

namespace Engine {

Box3 MeshRenderer::Bounds() const {
    const Transform& t = GetTransform();
    if (!mesh) return {t.Position(), Vec3(0)};
    const Mat4 m = t.LocalToWorld();
    const Vec3 lo = mesh->localBounds.Min();
    const Vec3 hi = mesh->localBounds.Max();
    Vec3 min(0), max(0);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: i = 5 gives hi.x, lo.y, hi.z.
        const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const Vec3 w = Vec3(m * Vec4(corner, 1));
        // Corner 0 seeds both limits, which keeps the zero start values out of the box.
        min = i == 0 ? w : glm::min(min, w);
        max = i == 0 ? w : glm::max(max, w);
    }
    return Box3::FromMinMax(min, max);
}

}  // namespace Engine

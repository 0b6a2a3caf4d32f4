/*
 * Turns the corners of world-space boxes into light view space, gathers their bounds there and
 * builds an orthographic projection from them. Receivers set the bounds on all axes, then casters
 * may raise the near side only. The light direction must not be zero, as it is normalised.
 */
#include "renderer/shadow_frustum.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace Renderer {

namespace {

template <class F>
void ForCorners(const Engine::Box3& box, F&& f) {
    const Engine::Vec3 lo = box.Min();
    const Engine::Vec3 hi = box.Max();
    // The three low bits of i pick low or high for x, y and z, so 5 (binary 101) means high x, low
    // y, high z.
    for (int i = 0; i < 8; ++i) {
        f(Engine::Vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    }
}

}  // namespace

ShadowFrustum FitShadowFrustum(Engine::Vec3 lightDirection, std::span<const Engine::Box3> receivers,
                               std::span<const Engine::Box3> casters) {
    ShadowFrustum result;
    if (receivers.empty()) return result;
    const Engine::Vec3 forward = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light
    // switches to z.
    const Engine::Vec3 up = std::abs(forward.y) < 0.99f ? Engine::Vec3(0, 1, 0) : Engine::Vec3(0, 0, 1);
    const Engine::Mat4 view = glm::lookAt(Engine::Vec3(0), forward, up);

    constexpr float inf = std::numeric_limits<float>::max();
    Engine::Vec3 lo(inf), hi(-inf);
    for (const Engine::Box3& box : receivers) {
        ForCorners(box, [&](Engine::Vec3 corner) {
            const Engine::Vec3 p(view * Engine::Vec4(corner, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        });
    }
    // Casters only widen the depth range towards the light (view-space +z).
    for (const Engine::Box3& box : casters) {
        ForCorners(box, [&](Engine::Vec3 corner) {
            const Engine::Vec3 p(view * Engine::Vec4(corner, 1));
            hi.z = std::max(hi.z, p.z);
        });
    }
    // A margin keeps the kernel of the soft edge inside the map at the board's rim.
    const Engine::Vec2 size(hi.x - lo.x, hi.y - lo.y);
    // A 10 by 6 area gets 10 * 0.04 + 0.05 = 0.45 on each side and becomes 10.9 by 6.9.
    const float margin = std::max(size.x, size.y) * 0.04f + 0.05f;
    lo -= Engine::Vec3(margin);
    hi += Engine::Vec3(margin);
    // The view looks down -z while ortho takes distances, hence the negated and swapped depth
    // bounds.
    const Engine::Mat4 projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z, -lo.z);
    result.viewProjection = projection * view;
    result.worldSize = {hi.x - lo.x, hi.y - lo.y};
    return result;
}

}  // namespace Renderer

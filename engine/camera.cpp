/*
 * Builds the camera's matrices afresh on each call from its fields, its transform and the screen
 * size, so nothing has to be refreshed after a change. WorldToScreenPoint goes through both
 * matrices, while ScreenToWorldPoint works back from the size of the view at the given distance,
 * without inverting them.
 */
#include "engine/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/screen.h"
#include "engine/transform.h"

namespace Engine {

float Camera::Aspect() const {
    if (aspect > 0) return aspect;
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Position and rotation alone are used, so a scale on the object does not stretch the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our forward is +Z; GL's view space looks down -Z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float halfWidth = orthographicSize * Aspect();
        return glm::ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * view;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // A point 5 units ahead has view z -5, so the sign is turned to give the distance. An ndc.x of
    // 0 on a screen 1080 wide becomes 540.
    return {(ndc.x + 1) * 0.5f * Screen::Width(), (ndc.y + 1) * 0.5f * Screen::Height(), -view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 ndc(screen.x / Screen::Width() * 2 - 1, screen.y / Screen::Height() * 2 - 1);
    // Half the view's height at the point's distance.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
    // At 60 degrees and distance 10, half the height is tan(30°) * 10, about 5.77; an ndc.y of 1
    // is then 5.77 above the centre line.
    const Vec3 local(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, screen.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

}  // namespace Engine

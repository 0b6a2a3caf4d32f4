/*
 * Grows boxes by way of their corners and converts between Euler angles and quaternions.
 */
#include "engine/math_types.h"

#include <cmath>

namespace Engine {

// A default box is a point at the origin, so growing one keeps the origin inside.
void Box3::Encapsulate(Vec3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Box3::Encapsulate(const Box3& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Quat EulerToQuat(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor turns first.
    return qy * qx * qz;
}

Vec3 QuatToEuler(Quat q) {
    // Inverse of Qy * Qx * Qz: read the rotation matrix R = Ry Rx Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R[1][2] (row 1, col 2) = -sin(x).
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    // asin limits x to -90..90 degrees, so (100, 0, 0) comes back as about (80, 180, 180), the
    // same rotation.
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis, so y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0) deg[i] += 360.0f;
    }
    return deg;
}

}  // namespace Engine

#pragma once
// The value types every layer speaks in. World +Y is up, +Z forward, +X right.

#define GLM_FORCE_XYZW_ONLY_IF_NEEDED
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A grid cell (i, j) or a grid direction with components in {-1, 0, 1}.
struct Int2 {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(Int2, Int2) = default;
    friend Int2 operator+(Int2 a, Int2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Int2 operator-(Int2 a, Int2 b) { return {a.x - b.x, a.y - b.y}; }
};

// A pair of floats used as a range (x = min, y = max).
struct Float2 {
    float x = 0;
    float y = 0;
    friend bool operator==(Float2, Float2) = default;
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Axis-aligned box given by centre and size.
struct Box3 {
    Vec3 center{0};
    Vec3 size{0};

    Vec3 Min() const { return center - size * 0.5f; }
    Vec3 Max() const { return center + size * 0.5f; }
    Vec3 Extents() const { return size * 0.5f; }
    static Box3 FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }
    void Encapsulate(Vec3 point);
    void Encapsulate(const Box3& other);
    friend bool operator==(const Box3&, const Box3&) = default;
};

// Euler angles in degrees compose as a turn about z, then about x, then about y.
Quat EulerToQuat(Vec3 degrees);
Vec3 QuatToEuler(Quat q);

}  // namespace Engine

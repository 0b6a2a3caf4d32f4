#pragma once
// Helpers on 3D vectors: coordinate setters, component-wise products, rotations about the world
// axes and nearness.

#include <array>
#include <vector>

#include "engine/math_types.h"

namespace Utilities {

class Vector3Utils {
public:
    static constexpr float defaultError = 0.001f;

    static Engine::Vec3 SetX(Engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static Engine::Vec3 SetY(Engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static Engine::Vec3 SetZ(Engine::Vec3 v, float z) { return {v.x, v.y, z}; }
    static Engine::Vec3 MoveX(Engine::Vec3 v, float x) { return {v.x + x, v.y, v.z}; }
    static Engine::Vec3 MoveY(Engine::Vec3 v, float y) { return {v.x, v.y + y, v.z}; }
    static Engine::Vec3 MoveZ(Engine::Vec3 v, float z) { return {v.x, v.y, v.z + z}; }

    static Engine::Vec3 ScaleInverse(Engine::Vec3 a, Engine::Vec3 b) { return a / b; }
    static Engine::Vec3 Scaled(Engine::Vec3 a, Engine::Vec3 b) { return a * b; }

    static std::array<float, 3> ToArray(Engine::Vec3 v) { return {v.x, v.y, v.z}; }
    static std::vector<float> ToList(Engine::Vec3 v) { return {v.x, v.y, v.z}; }

    // The rotation given by Euler angles in degrees (z, then x, then y).
    static Engine::Quat ToEuler(Engine::Vec3 v) { return Engine::EulerToQuat(v); }
    static Engine::Vec3 RotateX(Engine::Vec3 v, float angle) { return Engine::EulerToQuat({angle, 0, 0}) * v; }
    static Engine::Vec3 RotateY(Engine::Vec3 v, float angle) { return Engine::EulerToQuat({0, angle, 0}) * v; }
    static Engine::Vec3 RotateZ(Engine::Vec3 v, float angle) { return Engine::EulerToQuat({0, 0, angle}) * v; }

    static bool IsNearZero(Engine::Vec3 v, float error = defaultError);
    static bool IsNear(Engine::Vec3 a, Engine::Vec3 b, float error = defaultError);

    // The ground-plane part (x, z).
    static Engine::Vec2 ToVector2(Engine::Vec3 v) { return {v.x, v.z}; }

    // A unit vector in a random direction from the shared generator; zero in the rare case that
    // the drawn vector is too short to have one.
    static Engine::Vec3 RandomDirection();
};

}  // namespace Utilities

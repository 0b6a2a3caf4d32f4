/*
 * Blends vectors and rotations by a clamped k. The vector Slerp turns and rescales by hand, while
 * rotations use glm. Both switches return for either declared type, so only other values reach
 * BadLerpType.
 */
#include "utilities/lerp_type.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/programmer_error.h"

namespace Utilities {
namespace {

[[noreturn]] void BadLerpType() { Engine::ProgrammerError<std::out_of_range>("lerpType"); }

Engine::Vec3 Slerp(Engine::Vec3 from, Engine::Vec3 to, float k) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A near-zero vector has no direction to turn from or to, so blend straight.
    if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * k;
    const Engine::Vec3 a = from / fromLength;
    const Engine::Vec3 b = to / toLength;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = fromLength + (toLength - fromLength) * k;
    if (angle < 1e-6f) return a * length;
    Engine::Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any axis square to them will do.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? Engine::Vec3(1, 0, 0) : Engine::Vec3(0, 1, 0));
    }
    // Halfway from (2, 0, 0) to (0, 4, 0) this turns 45 degrees, at length 3.
    const Engine::Quat turn = glm::angleAxis(angle * k, glm::normalize(axis));
    return (turn * a) * length;
}

}  // namespace

Engine::Vec3 InterpolateNonLinear(Engine::Vec3 from, Engine::Vec3 to, float k, LerpType lerpType) {
    k = std::clamp(k, 0.0f, 1.0f);
    switch (lerpType) {
    case LerpType::Linear: return from * (1 - k) + to * k;
    case LerpType::Spherical: return Slerp(from, to, k);
    }
    BadLerpType();
}

Engine::Quat Interpolate(Engine::Quat from, Engine::Quat to, float k, LerpType lerpType) {
    k = std::clamp(k, 0.0f, 1.0f);
    switch (lerpType) {
    case LerpType::Linear: {
        // q and -q are the same rotation, so the flip changes the path, not the end.
        if (glm::dot(from, to) < 0) to = -to;
        return glm::normalize(from * (1 - k) + to * k);
    }
    case LerpType::Spherical: return glm::slerp(from, to, k);
    }
    BadLerpType();
}

}  // namespace Utilities

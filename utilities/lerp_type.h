#pragma once
// How a tween interpolates: straight (Linear) or along the arc between two directions
// (Spherical). Every tween operation uses Linear; Spherical is reachable only through the routine
// factories that take a LerpType.

#include <cstdint>

#include "engine/math_types.h"

namespace Utilities {

enum class LerpType : int32_t {
    Linear = 0,
    Spherical = 1,
};

// The lerp types other than Linear; Linear is inlined below, as it runs in every tween step.
Engine::Vec3 InterpolateNonLinear(Engine::Vec3 from, Engine::Vec3 to, float k, LerpType lerpType);

// k is clamped to [0, 1]. Spherical interpolates the angle between the two vectors, taken as
// directions from the origin, and their lengths. Any other LerpType value throws
// std::out_of_range naming "lerpType".
inline Engine::Vec3 Interpolate(Engine::Vec3 from, Engine::Vec3 to, float k, LerpType lerpType) {
    if (lerpType != LerpType::Linear) return InterpolateNonLinear(from, to, k, lerpType);
    k = k < 0 ? 0 : (k > 1 ? 1 : k);
    return from * (1 - k) + to * k;  // exact at both ends: k = 1 gives `to`, not a rounding step off
}
// Linear is the normalised linear interpolation of the quaternions, Spherical the spherical
// one; both take the shorter way round.
Engine::Quat Interpolate(Engine::Quat from, Engine::Quat to, float k, LerpType lerpType);

}  // namespace Utilities

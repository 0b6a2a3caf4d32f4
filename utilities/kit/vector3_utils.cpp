/*
 * Compares 3D vectors component by component within a tolerance and draws random directions,
 * keeping no state.
 */
#include "utilities/kit/vector3_utils.h"

#include "engine/random.h"
#include "utilities/kit/float_utils.h"

namespace Utilities {

bool Vector3Utils::IsNearZero(Engine::Vec3 v, float error) {
    return FloatUtils::IsNearZero(v.x, error) && FloatUtils::IsNearZero(v.y, error) &&
           FloatUtils::IsNearZero(v.z, error);
}

bool Vector3Utils::IsNear(Engine::Vec3 a, Engine::Vec3 b, float error) {
    return FloatUtils::IsNear(a.x, b.x, error) && FloatUtils::IsNear(a.y, b.y, error) &&
           FloatUtils::IsNear(a.z, b.z, error);
}

Engine::Vec3 Vector3Utils::RandomDirection() {
    // Separate statements fix the order of the draws; as constructor arguments their order would
    // be unspecified.
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float y = Engine::Random::Range(-1.0f, 1.0f);
    const float z = Engine::Random::Range(-1.0f, 1.0f);
    const Engine::Vec3 v(x, y, z);
    const float length = glm::length(v);
    // The threshold keeps the division away from a zero length.
    return length > 1e-5f ? v / length : Engine::Vec3(0);
}

}  // namespace Utilities

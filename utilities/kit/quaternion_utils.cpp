/*
 * Takes three successive draws from the shared generator, x first, and turns them into one
 * rotation.
 */
#include "utilities/kit/quaternion_utils.h"

#include "engine/random.h"

namespace Utilities {

Engine::Quat QuaternionUtils::Random() {
    const float x = Engine::Random::Value() * 180;
    const float y = Engine::Random::Value() * 180;
    const float z = Engine::Random::Value() * 180;
    return Engine::EulerToQuat({x, y, z});
}

}  // namespace Utilities

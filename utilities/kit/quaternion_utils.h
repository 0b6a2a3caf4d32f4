#pragma once
// Helpers on rotations.

#include "engine/math_types.h"

namespace Utilities {

class QuaternionUtils {
public:
    // From Euler angles each drawn uniformly from [0, 180] degrees by the shared generator.
    static Engine::Quat Random();
};

}  // namespace Utilities

#pragma once
// All and any over boolean pairs and quadruples, as produced by component-wise comparisons
// (glm::equal, or a pair built from two Int2).

#include "engine/math_types.h"

namespace Utilities {

class BoolUtils {
public:
    static bool IsAllTrue(glm::bvec2 value) { return value.x && value.y; }
    static bool IsAllTrue(glm::bvec4 value) { return value.x && value.y && value.z && value.w; }
    static bool IsAnyTrue(glm::bvec2 value) { return value.x || value.y; }
    static bool IsAnyTrue(glm::bvec4 value) { return value.x || value.y || value.z || value.w; }
};

}  // namespace Utilities

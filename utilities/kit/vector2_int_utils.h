#pragma once
// Helpers on integer pairs used as ranges (x = from, y = to).

#include "engine/math_types.h"

namespace Utilities {

class Vector2IntUtils {
public:
    // From v.x to v.y at t, t clamped to [0, 1].
    static float Lerp(Engine::Int2 v, float t);
    // An integer from v.x to v.y, both included, from the shared generator.
    static int32_t Random(Engine::Int2 v);
};

}  // namespace Utilities

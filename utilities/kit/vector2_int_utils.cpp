#include "utilities/kit/vector2_int_utils.h"

#include <algorithm>
#include <limits>

#include "engine/random.h"

namespace Utilities {

float Vector2IntUtils::Lerp(Engine::Int2 v, float t) {
    const float from = static_cast<float>(v.x);
    const float to = static_cast<float>(v.y);
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

int32_t Vector2IntUtils::Random(Engine::Int2 v) {
    // The draw's upper end is exclusive; at the top of the int range, shift the range down by
    // one instead of overflowing v.y + 1.
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    if (v.y < top) return Engine::Random::Range(v.x, v.y + 1);
    if (v.x > std::numeric_limits<int32_t>::min()) return Engine::Random::Range(v.x - 1, v.y) + 1;
    return Engine::Random::Range(v.x, v.y);  // the whole int range: the top value is never drawn
}

}  // namespace Utilities

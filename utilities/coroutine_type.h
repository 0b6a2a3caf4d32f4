#pragma once
// The kind of change a registered tween makes. A new tween replaces the one of the same kind on
// the same transform; tweens of different kinds run side by side.

#include <cstdint>

namespace Utilities {

enum class CoroutineType : int32_t {
    Position = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 3,
    Rotation = 4,
    Scale = 5,
};

inline constexpr int32_t kCoroutineTypeCount = 6;

}  // namespace Utilities

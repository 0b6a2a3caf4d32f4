#pragma once
// Nearness and IEEE 754 tests for single-precision floats.

#include <cmath>

namespace Utilities {

class FloatUtils {
public:
    static constexpr float defaultError = 0.001f;

    // Strict: a difference of exactly `error` is not near.
    static bool IsNear(float value, float other, float error = defaultError) { return std::abs(value - other) < error; }
    static bool IsNearZero(float value, float error = defaultError) { return std::abs(value) < error; }

    static bool IsNaN(float f) { return std::isnan(f); }
    static bool IsInfinity(float f) { return std::isinf(f); }
    static bool IsPositiveInfinity(float f) { return std::isinf(f) && f > 0; }
    static bool IsNegativeInfinity(float f) { return std::isinf(f) && f < 0; }
};

}  // namespace Utilities

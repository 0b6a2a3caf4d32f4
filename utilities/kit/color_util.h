#pragma once
// Helpers on colours.

#include <array>

#include "engine/math_types.h"

namespace Utilities {

class ColorUtil {
public:
    static Engine::Rgba SetAlpha(Engine::Rgba color, float alpha) { return {color.r, color.g, color.b, alpha}; }
    // Red, green, blue, alpha.
    static std::array<float, 4> ToArray(Engine::Rgba color) { return {color.r, color.g, color.b, color.a}; }
};

}  // namespace Utilities

#pragma once
// A colour of four 8-bit channels: what textures upload and what particles store.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math_types.h"

namespace Engine {

struct Rgba32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba32&, const Rgba32&) = default;
};

// Channels are clamped to [0, 1] and rounded to the nearest step.
inline Rgba32 ToRgba32(const Rgba& c) {
    const auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

inline Rgba ToRgba(const Rgba32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace Engine

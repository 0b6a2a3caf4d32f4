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
// Halves round up, as std::lround does, but without its library call: the textures the game
// paints itself convert every pixel through here before the first frame.
inline uint8_t ToChannel8(float v) {
    if (!(v > 0.0f)) return 0;  // a NaN too
    const float scaled = std::min(v, 1.0f) * 255.0f;
    const auto whole = static_cast<uint8_t>(scaled);
    // Exact: the whole part of a float this small subtracts from it without rounding.
    return scaled - static_cast<float>(whole) >= 0.5f ? static_cast<uint8_t>(whole + 1) : whole;
}

inline Rgba32 ToRgba32(const Rgba& c) { return {ToChannel8(c.r), ToChannel8(c.g), ToChannel8(c.b), ToChannel8(c.a)}; }

inline Rgba ToRgba(const Rgba32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace Engine

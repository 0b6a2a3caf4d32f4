#pragma once
// A colour gradient over [0, 1]: colour keys for red, green and blue, alpha keys for alpha.
// Blend interpolates linearly between neighbouring keys; Fixed holds each key's value from the
// key before it up to and including its own time. Before the first key and after the last one
// the end keys hold. A gradient without colour keys is white, without alpha keys opaque.

#include <vector>

#include "engine/math_types.h"

namespace Engine {

struct GradientColorKey {
    Rgba color;  // its alpha is not used
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    // White and opaque from 0 to 1.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    // Keys are kept sorted by time (equal times keep their order).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    GradientMode Mode() const { return mode; }
    void SetMode(GradientMode value) { mode = value; }

    Rgba Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
};

}  // namespace Engine

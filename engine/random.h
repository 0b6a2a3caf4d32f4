#pragma once
// The one shared random generator. Tests and bots may seed it; the game never does.

#include <cstdint>

namespace Engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // An integer in [min, max); returns min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

}  // namespace Engine

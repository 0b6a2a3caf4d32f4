#pragma once
// A small seeded generator (splitmix64) for the level generator: the same seed gives the same
// layouts on every machine and compiler, which the standard distributions do not promise.

#include <cstdint>

namespace Tools {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state(seed) {}

    uint64_t Next();
    // Uniform in [0, bound); bound must be greater than 0.
    uint64_t Below(uint64_t bound);

private:
    uint64_t state;
};

}  // namespace Tools

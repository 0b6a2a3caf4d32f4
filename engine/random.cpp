/*
 * Draws all numbers from one static 64-bit Mersenne Twister, seeded from the clock on first use
 * until Seed restarts its sequence.
 */
#include "engine/random.h"

#include <chrono>
#include <random>

namespace Engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(d(Generator()));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
    const uint64_t bits = Generator()() >> 40;
    // Both operands fit a float's 24-bit precision exactly.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace Engine

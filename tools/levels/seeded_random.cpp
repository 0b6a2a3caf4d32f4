#include "tools/levels/seeded_random.h"

namespace Tools {

uint64_t SeededRandom::Next() {
    uint64_t value = (state += 0x9e3779b97f4a7c15ull);
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

uint64_t SeededRandom::Below(uint64_t bound) {
    // Rejects the top values that would make small results more likely than large ones.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t value = Next();
    while (value >= limit) value = Next();
    return value % bound;
}

}  // namespace Tools

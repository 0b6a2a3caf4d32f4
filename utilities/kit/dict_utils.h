#pragma once
// Helpers over maps.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/programmer_error.h"
#include "engine/random.h"

namespace Utilities {

class DictUtils {
public:
    // The key-value pair at an index drawn from [0, count) in the map's iteration order. An empty
    // map has no pair to return: std::out_of_range.
    template <class Map>
    static decltype(auto) Random(Map& map) {
        const auto count = map.size();
        if (count == 0) Engine::ProgrammerError<std::out_of_range>("DictUtils::Random: the map is empty");
        const auto bound = static_cast<int32_t>(std::min<decltype(count)>(count, std::numeric_limits<int32_t>::max()));
        return *std::next(map.begin(), Engine::Random::Range(0, bound));
    }
};

}  // namespace Utilities

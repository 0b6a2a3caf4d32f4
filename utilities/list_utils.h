#pragma once
// Helpers over lists: a random element, and polyline simplification.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/math_types.h"
#include "engine/programmer_error.h"
#include "engine/random.h"

namespace Utilities {

class ListUtils {
public:
    // The element at an index drawn uniformly from [0, count) by the shared generator. An empty
    // list has no element to return: std::out_of_range.
    template <class List>
    static decltype(auto) Random(List& list) {
        const auto count = list.size();
        if (count == 0) Engine::ProgrammerError<std::out_of_range>("ListUtils::Random: the list is empty");
        const auto bound = static_cast<int32_t>(std::min<decltype(count)>(count, std::numeric_limits<int32_t>::max()));
        return list[static_cast<decltype(count)>(Engine::Random::Range(0, bound))];
    }

    // Drops the points of a polyline that lie within tolerance of the simplified line
    // (Ramer-Douglas-Peucker, distances to segments). The end points always stay. Works in place
    // and returns the same vector.
    static std::vector<Engine::Vec3>& Simplify(std::vector<Engine::Vec3>& points, float tolerance);

    // The same over any sequence of points, into a new vector.
    template <class Sequence>
    static std::vector<Engine::Vec3> Simplify(const Sequence& points, float tolerance) {
        std::vector<Engine::Vec3> copy;
        for (const Engine::Vec3& point : points) copy.push_back(point);
        Simplify(copy, tolerance);
        return copy;
    }
};

}  // namespace Utilities

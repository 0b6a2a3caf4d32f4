#pragma once
// The smallest box that holds a set of boxes.

#include <iterator>
#include <ranges>
#include <stdexcept>

#include "engine/math_types.h"
#include "engine/programmer_error.h"

namespace Utilities {

class BoundsUtils {
public:
    // Any array, vector or sequence of boxes. A single box comes back exactly as it was; no box
    // at all throws std::out_of_range.
    template <std::ranges::input_range Boxes>
    static Engine::Box3 JoinBounds(Boxes&& boxes) {
        auto it = std::ranges::begin(boxes);
        const auto end = std::ranges::end(boxes);
        if (it == end) Engine::ProgrammerError<std::out_of_range>("JoinBounds needs at least one box");
        const Engine::Box3 first = *it;
        Engine::Vec3 min = first.Min();
        Engine::Vec3 max = first.Max();
        bool single = true;
        for (++it; it != end; ++it) {
            const Engine::Box3& box = *it;
            min = glm::min(min, box.Min());
            max = glm::max(max, box.Max());
            single = false;
        }
        // Rebuilding a lone box from its corners could round its centre and size.
        return single ? first : Engine::Box3::FromMinMax(min, max);
    }
};

}  // namespace Utilities

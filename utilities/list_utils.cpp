/*
 * Thins a polyline in place. A stack of index spans drives the search: each span either keeps its
 * farthest inner point and splits there, or is finished. Points are only marked meanwhile and
 * moved afterwards, so the indices on the stack stay valid.
 */
#include "utilities/list_utils.h"

#include <utility>

namespace Utilities {
namespace {

float DistanceToSegment(Engine::Vec3 point, Engine::Vec3 a, Engine::Vec3 b) {
    const Engine::Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Equal ends, as in a closed trail, leave no direction to project on, and the division below
    // would be 0 / 0.
    if (lengthSquared <= 0) return glm::length(point - a);
    const float t = glm::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return glm::length(point - (a + ab * t));
}

}  // namespace

std::vector<Engine::Vec3>& ListUtils::Simplify(std::vector<Engine::Vec3>& points, float tolerance) {
    if (points.size() < 3) return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    // An explicit stack instead of recursion: a long trail must not exhaust the call stack.
    std::vector<std::pair<size_t, size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        float farthest = -1;
        size_t farthestIndex = first;
        for (size_t k = first + 1; k < last; ++k) {
            const float d = DistanceToSegment(points[k], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                farthestIndex = k;
            }
        }
        // A span without inner points, such as (3, 4), leaves farthestIndex at first and ends here
        // whatever the tolerance.
        if (farthestIndex == first || farthest <= tolerance) continue;
        keep[farthestIndex] = true;
        spans.emplace_back(first, farthestIndex);
        spans.emplace_back(farthestIndex, last);
    }
    size_t kept = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        // kept never passes k, so no point is overwritten before it is read.
        if (keep[k]) points[kept++] = points[k];
    }
    points.resize(kept);
    return points;
}

}  // namespace Utilities

#pragma once
// Small numeric and geometric functions. Degenerate input gives infinities or NaN, never a
// failure: the callers decide what such a result means.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math_types.h"

namespace Utilities {

class MathUtils {
public:
    static float Abs(float value) { return value < 0 ? -value : value; }
    // Repeated multiplication; 1 for p <= 0.
    static float Pow(float f, int32_t p);
    static float Pow(float f, float p);

    // The roots (s - b) / 2a and (-b - s) / 2a, s being the square root of b^2 - 4ac, each also
    // logged as "root 1 = ..." and "root 2 = ...".
    static std::array<float, 2> SolveSquareEquation(float a, float b, float c);

    // Points where the line through p0 and p0 + lineDirection meets the sphere: none, one, or
    // two with the one nearer the middle of p0..p0 + lineDirection first (on a tie, the one
    // further along).
    static std::vector<Engine::Vec3> FindLineSphereIntersections(Engine::Vec3 linePoint0, Engine::Vec3 lineDirection,
                                                                 Engine::Vec3 circleCenter, float circleRadius);
    // Points where the infinite line through p1 and p2 meets the circle; returns how many (0, 1
    // or 2). Outputs that hold no point are (NaN, NaN).
    static int32_t FindLineCircleIntersections(Engine::Vec2 cp, float radius, Engine::Vec2 p1, Engine::Vec2 p2,
                                               Engine::Vec2& intersection1, Engine::Vec2& intersection2);

    // Whether the segments p1-p2 and p3-p4 meet (touching at an end counts); segments that are
    // parallel within 0.001 or of no length never do. `intersection` is (0, 0) when they don't.
    static bool LinesIntersection(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Float2 p3, Engine::Float2 p4,
                                  Engine::Float2& intersection);
    static bool LinesIntersection(Engine::Float2 p1, Engine::Float2 p2, Engine::Float2 p3, Engine::Float2 p4,
                                  Engine::Float2& intersection);
    static bool LinesIntersection(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 p3, Engine::Vec2 p4,
                                  Engine::Vec2& intersection);

    // Distance from p to the segment p1-p2; NaN when p1 equals p2.
    static float DistanceToLine(Engine::Vec2 p, Engine::Vec2 p1, Engine::Vec2 p2);
};

}  // namespace Utilities

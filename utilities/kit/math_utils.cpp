/*
 * Solves quadratics and finds where lines, segments, circles and spheres meet. The public segment
 * overloads share one Vec2 routine, with Float2 points converted on the way in and out. The sphere
 * and circle functions place points by a parameter t, 0 at the line's first point and 1 at its
 * second; t may leave that range because the line is infinite.
 */
#include "utilities/kit/math_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "utilities/invariant_format.h"

namespace Utilities {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Engine::Vec2 ToVec2(Engine::Float2 p) { return {p.x, p.y}; }

bool Intersect(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 p3, Engine::Vec2 p4, Engine::Vec2& intersection) {
    intersection = {0, 0};
    const Engine::Vec2 r = p2 - p1;
    const Engine::Vec2 s = p4 - p3;
    const float den = r.x * s.y - r.y * s.x;
    // den is the cross product of the two directions, near zero for parallel or zero-length
    // segments, so this test must come before the divisions.
    if (std::abs(den) < 0.001f) return false;
    // u is the position along p3-p4 and t along p1-p2; both must lie in 0..1. For (0,0)-(2,0) and
    // (1,-1)-(1,1), den = 4, u = 2/4 and t = 2/4, giving (1, 0).
    const float u = (r.y * (p3.x - p1.x) - r.x * (p3.y - p1.y)) / den;
    if (u > 1 || u < 0) return false;
    const float t = ((p3.x - p1.x) * s.y - (p3.y - p1.y) * s.x) / den;
    if (t < 0 || t > 1) return false;
    intersection = p1 + r * t;
    return true;
}

bool Intersect(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 p3, Engine::Vec2 p4, Engine::Float2& intersection) {
    Engine::Vec2 point;
    const bool meet = Intersect(p1, p2, p3, p4, point);
    intersection = {point.x, point.y};
    return meet;
}

}  // namespace

float MathUtils::Pow(float f, int32_t p) {
    float result = 1;
    for (int32_t i = 0; i < p; ++i) result *= f;
    return result;
}

float MathUtils::Pow(float f, float p) { return std::pow(f, p); }

std::array<float, 2> MathUtils::SolveSquareEquation(float a, float b, float c) {
    const float d = Pow(b, 2) - 4 * a * c;
    // A negative d makes both roots NaN. For a = 1, b = -3, c = 2, d = 1 and the roots are 2 and
    // 1.
    const float s = std::sqrt(d);
    const std::array<float, 2> roots = {(s - b) / (2 * a), (-b - s) / (2 * a)};
    Engine::Log::Info("root 1 = " + InvariantFormat::General(roots[0]));
    Engine::Log::Info("root 2 = " + InvariantFormat::General(roots[1]));
    return roots;
}

std::vector<Engine::Vec3> MathUtils::FindLineSphereIntersections(Engine::Vec3 p0, Engine::Vec3 lineDirection,
                                                                 Engine::Vec3 c, float r) {
    const Engine::Vec3 q = p0 + lineDirection;
    const Engine::Vec3 d = q - p0;
    const float A = glm::dot(d, d);
    const float B = 2 * (glm::dot(p0, d) - glm::dot(c, d));
    const float C = glm::dot(p0, p0) + glm::dot(c, c) - 2 * glm::dot(p0, c) - r * r;
    const float disc = B * B - 4 * A * C;
    if (disc < 0) return {};
    auto at = [&](float t) { return q * t + p0 * (1 - t); };
    const float t1 = (-B - std::sqrt(disc)) / (2 * A);
    // A zero lineDirection also lands here, with A, B and disc all 0, and yields one NaN point
    // rather than an empty list.
    if (disc == 0) return {at(t1)};
    const float t2 = (std::sqrt(disc) - B) / (2 * A);
    // The middle is t = 0.5. From the origin along (4,0,0), a unit sphere at (3,0,0) gives t1 =
    // 0.5 and t2 = 1, so (2,0,0) comes before (4,0,0).
    if (std::abs(t1 - 0.5f) < std::abs(t2 - 0.5f)) return {at(t1), at(t2)};
    return {at(t2), at(t1)};
}

int32_t MathUtils::FindLineCircleIntersections(Engine::Vec2 cp, float radius, Engine::Vec2 p1, Engine::Vec2 p2,
                                               Engine::Vec2& intersection1, Engine::Vec2& intersection2) {
    const Engine::Vec2 d = p2 - p1;
    const float A = glm::dot(d, d);
    const float B = 2 * glm::dot(p1 - cp, d);
    const float C = glm::dot(p1 - cp, p1 - cp) - radius * radius;
    const float disc = B * B - 4 * A * C;
    if (A <= 1e-7f || disc < 0) {
        intersection1 = {kNaN, kNaN};
        intersection2 = {kNaN, kNaN};
        return 0;
    }
    if (disc == 0) {
        intersection1 = p1 + d * (-B / (2 * A));
        intersection2 = {kNaN, kNaN};
        return 1;
    }
    // The larger root goes first, so intersection1 is the point further along from p1 towards p2.
    intersection1 = p1 + d * ((std::sqrt(disc) - B) / (2 * A));
    intersection2 = p1 + d * ((-B - std::sqrt(disc)) / (2 * A));
    return 2;
}

bool MathUtils::LinesIntersection(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Float2 p3, Engine::Float2 p4,
                                  Engine::Float2& intersection) {
    return Intersect(p1, p2, ToVec2(p3), ToVec2(p4), intersection);
}

bool MathUtils::LinesIntersection(Engine::Float2 p1, Engine::Float2 p2, Engine::Float2 p3, Engine::Float2 p4,
                                  Engine::Float2& intersection) {
    return Intersect(ToVec2(p1), ToVec2(p2), ToVec2(p3), ToVec2(p4), intersection);
}

bool MathUtils::LinesIntersection(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 p3, Engine::Vec2 p4,
                                  Engine::Vec2& intersection) {
    return Intersect(p1, p2, p3, p4, intersection);
}

float MathUtils::DistanceToLine(Engine::Vec2 p, Engine::Vec2 p1, Engine::Vec2 p2) {
    const Engine::Vec2 d = p1 - p2;
    const float squaredLength = Pow(glm::length(d), 2);
    // t runs from 0 at p2 to 1 at p1, and clamping keeps the nearest point on the segment. For p =
    // (-3,4), p1 = (2,0), p2 = (0,0), t = -6/4 becomes 0 and the distance is 5.
    const float t = std::clamp(glm::dot(p - p2, d) / squaredLength, 0.0f, 1.0f);
    const Engine::Vec2 nearest = p2 + d * t;
    return glm::length(nearest - p);
}

}  // namespace Utilities

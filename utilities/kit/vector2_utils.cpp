/*
 * Lerp and Random read a pair as a range, while Rotate, IsLinePoint and GetDistance read it as a
 * direction or point. IsLinePoint combines Normalized with IsNearZero, so it relies on Normalized
 * giving zero for very short vectors. No state is kept between calls.
 */
#include "utilities/kit/vector2_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "utilities/kit/float_utils.h"

namespace Utilities {

float Vector2Utils::Lerp(Engine::Vec2 v, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return v.x + (v.y - v.x) * clamped;
}

float Vector2Utils::Random(Engine::Vec2 v) { return Engine::Random::Range(v.x, v.y); }

bool Vector2Utils::IsNearZero(Engine::Vec2 v, float error) {
    return FloatUtils::IsNearZero(v.x, error) && FloatUtils::IsNearZero(v.y, error);
}

bool Vector2Utils::IsNear(Engine::Vec2 a, Engine::Vec2 b, float error) {
    return FloatUtils::IsNear(a.x, b.x, error) && FloatUtils::IsNear(a.y, b.y, error);
}

bool Vector2Utils::IsNear(Engine::Float2 a, Engine::Float2 b, float error) {
    return IsNear(Engine::Vec2(a.x, a.y), Engine::Vec2(b.x, b.y), error);
}

Engine::Vec2 Vector2Utils::Rotate(Engine::Vec2 v, float angle) {
    const Engine::Vec3 turned = Engine::EulerToQuat({0, angle, 0}) * Engine::Vec3(v.x, 0, v.y);
    return {turned.x, turned.z};
}

bool Vector2Utils::IsLinePoint(Engine::Vec2 p, Engine::Vec2 lp1, Engine::Vec2 lp2, float error) {
    // Between the ends the two unit vectors cancel: p = (1, 0) on (0, 0) to (3, 0) gives (1, 0) +
    // (-1, 0). So error bounds a mismatch of directions, not a distance from the line.
    return IsNearZero(Normalized(p - lp1) + Normalized(p - lp2), error);
}

float Vector2Utils::GetDistance(std::span<const Engine::Vec2> points) {
    float distance = 0;
    for (size_t i = 1; i < points.size(); ++i) distance += glm::distance(points[i - 1], points[i]);
    return distance;
}

bool Vector2Utils::IsNaN(Engine::Vec2 v) { return std::isnan(v.x) || std::isnan(v.y); }

Engine::Vec2 Vector2Utils::Normalized(Engine::Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Engine::Vec2(0);
}

}  // namespace Utilities

#pragma once
// Helpers on 2D vectors and float pairs. A Float2 is a range (x = from, y = to) as often as a
// point, so the range operations take either.

#include <span>

#include "engine/curve.h"
#include "engine/math_types.h"

namespace Utilities {

class Vector2Utils {
public:
    static constexpr float defaultError = 0.001f;

    static Engine::Vec2 SetX(Engine::Vec2 v, float x) { return {x, v.y}; }
    static Engine::Vec2 SetY(Engine::Vec2 v, float y) { return {v.x, y}; }
    static Engine::Vec3 SetZ(Engine::Vec2 v, float z) { return {v.x, v.y, z}; }
    static Engine::Vec2 MoveX(Engine::Vec2 v, float x) { return {v.x + x, v.y}; }
    static Engine::Vec2 MoveY(Engine::Vec2 v, float y) { return {v.x, v.y + y}; }

    // From v.x to v.y at t, t clamped to [0, 1]; with a curve, at the curve's value for t.
    static float Lerp(Engine::Vec2 v, float t);
    static float Lerp(Engine::Float2 v, float t) { return Lerp(Engine::Vec2(v.x, v.y), t); }
    static float Lerp(Engine::Vec2 v, float t, const Engine::Curve& c) { return Lerp(v, c.Evaluate(t)); }
    static float Lerp(Engine::Float2 v, float t, const Engine::Curve& c) { return Lerp(v, c.Evaluate(t)); }

    static Engine::Vec2 ScaleInverse(Engine::Vec2 a, Engine::Vec2 b) { return {a.x / b.x, a.y / b.y}; }

    // Between v.x and v.y, both ends included, from the shared generator.
    static float Random(Engine::Vec2 v);
    static float Random(Engine::Float2 v) { return Random(Engine::Vec2(v.x, v.y)); }

    // A screen-plane vector laid onto the ground: (v.x, y, v.y).
    static Engine::Vec3 XYXZ(Engine::Vec2 v, float y) { return {v.x, y, v.y}; }

    static bool IsNearZero(Engine::Vec2 v, float error = defaultError);
    static bool IsNear(Engine::Vec2 a, Engine::Vec2 b, float error = defaultError);
    static bool IsNear(Engine::Float2 a, Engine::Float2 b, float error = defaultError);

    // (v.x, 0, v.y) turned about the world up axis by `angle` degrees, read back as (x, z):
    // (1, 0) turned by 90 is (0, -1).
    static Engine::Vec2 Rotate(Engine::Vec2 v, float angle);

    // True when p lies strictly between lp1 and lp2 on their segment, within `error`; an end
    // point itself is not between.
    static bool IsLinePoint(Engine::Vec2 p, Engine::Vec2 lp1, Engine::Vec2 lp2, float error = defaultError);

    // Length of the polyline through the points; 0 for fewer than two.
    static float GetDistance(std::span<const Engine::Vec2> points);

    static bool IsNaN(Engine::Vec2 v);

    // The unit vector, or zero for a vector too short to have a direction.
    static Engine::Vec2 Normalized(Engine::Vec2 v);
};

}  // namespace Utilities

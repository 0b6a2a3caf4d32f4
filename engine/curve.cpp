/*
 * Sorts keys once at construction, then evaluates by finding the two keys around a time and
 * blending their values and tangents. Evaluate relies on that order and on a null list meaning no
 * keys, which reads as 0.
 */
#include "engine/curve.h"

#include <algorithm>

#include "engine/stable_sort.h"

namespace Engine {

Curve::Curve(std::vector<CurveKey> k) {
    // Keys with equal times keep their given order, and at that exact time the last of them wins
    // over the earlier ones between the ends.
    StableSort(k, [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    if (!k.empty()) keys = std::make_shared<const std::vector<CurveKey>>(std::move(k));
}

const std::vector<CurveKey>& Curve::NoKeys() {
    static const std::vector<CurveKey> none;
    return none;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

float Curve::Evaluate(float t) const {
    if (!keys) return 0;
    const std::vector<CurveKey>& sorted = *keys;
    if (t <= sorted.front().time) return sorted.front().value;
    if (t >= sorted.back().time) return sorted.back().value;
    const auto next =
        std::upper_bound(sorted.begin(), sorted.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
    // The end checks above leave t strictly inside, so there is a key on both sides.
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor dt. A line from (0, 0) to (2, 4) has
    // slope 2; at t = 1 the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine

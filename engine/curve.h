#pragma once
// A keyframed curve: cubic Hermite between keys, clamped to the end values outside them. A curve
// never changes once made, so its copies share one list of keys: copying one into a routine or a
// tween, as every eased move does, allocates nothing.

#include <memory>
#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    // Kept with the key for designers; evaluation treats every key as unweighted.
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    // Straight line from (0, start) to (1, end), and the usual ease in and out.
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys ? *keys : NoKeys(); }
    bool Empty() const { return Keys().empty(); }

private:
    static const std::vector<CurveKey>& NoKeys();

    std::shared_ptr<const std::vector<CurveKey>> keys;  // sorted by time; none for an empty curve
};

}  // namespace Engine

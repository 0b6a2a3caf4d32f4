/*
 * Inverts a curve by sampling it forwards until a sample comes close enough.
 */
#include "utilities/kit/animation_curve_utils.h"

#include <algorithm>
#include <cmath>

namespace Utilities {

float AnimationCurveUtils::EvaluateTime(const Engine::Curve& initialCurve, float value) {
    if (initialCurve.Empty()) return 0;
    float t = initialCurve.Keys().front().time;
    const float end = initialCurve.Keys().back().time;
    while (std::abs(t - end) > 0.01f) {
        t = std::min(end, t + 0.005f);
        // On a straight line from (0, 0) to (1, 1), value 0.503 gives about 0.495.
        if (std::abs(initialCurve.Evaluate(t) - value) < 0.01f) return t;
    }
    return 0;
}

}  // namespace Utilities

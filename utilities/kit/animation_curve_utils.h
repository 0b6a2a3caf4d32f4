#pragma once
// Reading a curve backwards: the time at which it reaches a value.

#include "engine/curve.h"

namespace Utilities {

class AnimationCurveUtils {
public:
    // The first time after the first key, searched forwards in steps of 0.005, at which the
    // curve is within 0.01 of value; 0 when there is none (or the curve has no keys).
    static float EvaluateTime(const Engine::Curve& initialCurve, float value);
};

}  // namespace Utilities

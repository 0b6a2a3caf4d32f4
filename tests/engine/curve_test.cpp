/*
 * Checks what a curve gives at, between and beyond its keys, and that one without keys reads 0.
 */
#include <gtest/gtest.h>

#include "engine/curve.h"

using namespace Engine;

TEST(CurveTest, HermiteBetweenKeysAndClampedOutside) {
    const Curve line = Curve::Linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(line.Evaluate(2), 1);

    const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With flat tangents at both ends a cubic Hermite gives 0.028 here, well under the straight
    // line.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);

    // Overshooting curve: peaks above its end value between the keys.
    const Curve bump({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.2f);
    EXPECT_FLOAT_EQ(bump.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0);
}

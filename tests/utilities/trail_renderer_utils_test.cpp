/*
 * Checks that scaling a trail's width by a factor multiplies the values, tangents and weights of
 * its curve keys and leaves their times alone.
 */
#include "utilities/trail_renderer_utils.h"

#include <gtest/gtest.h>

#include "engine/curve.h"
#include "engine/trail_renderer.h"

namespace {

TEST(TrailRendererUtils, ScaleTrailWidthScalesValuesTangentsAndWeights) {
    Engine::TrailRenderer trail;
    trail.SetWidthCurve(Engine::Curve({{0, 1, 0.5f, -2, 0.25f, 0.5f}, {1, 0.2f, 0, 0, 1, 1}}));
    Utilities::TrailRendererUtils::ScaleTrailWidth(trail, 0.5f);
    const auto& keys = trail.WidthCurve().Keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].time, 0);
    EXPECT_EQ(keys[0].value, 0.5f);
    EXPECT_EQ(keys[0].inTangent, 0.25f);
    EXPECT_EQ(keys[0].outTangent, -1);
    EXPECT_EQ(keys[0].inWeight, 0.125f);
    EXPECT_EQ(keys[0].outWeight, 0.25f);
    EXPECT_EQ(keys[1].time, 1);
    EXPECT_FLOAT_EQ(keys[1].value, 0.1f);
    // The reference curve is built without weights, so the match also shows that the weights do
    // not alter the evaluated width here.
    EXPECT_FLOAT_EQ(trail.WidthCurve().Evaluate(0.5f),
                    0.5f * Engine::Curve({{0, 1, 0.5f, -2}, {1, 0.2f}}).Evaluate(0.5f));
}

}  // namespace

/*
 * Checks two small helpers: a search that turns a curve's value back into a time, and a step that
 * walks a sequence in an endless circle. The search samples the curve at fixed intervals, so its
 * answers are near the exact time and not equal to it.
 */
#include "utilities/kit/animation_curve_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "utilities/kit/alpha_animation/move_next_cycled.h"

using Utilities::AnimationCurveUtils;
using Utilities::AlphaAnimation::MoveNextCycled;
using Utilities::AlphaAnimation::SequenceCursor;

namespace {

struct TimeCase {
    float value;
    float expected;
};

// The search starts after the first key, in steps of 0.005, and takes the first time within 0.01.
TEST(AnimationCurveUtils, EvaluateTimeFindsTheFirstMatchAfterTheFirstKey) {
    const Engine::Curve rising = Engine::Curve::Linear(0, 0, 1, 1);
    // For 0.5 the sample at 0.495 is already close enough, so the search stops one step before the
    // exact time. A value the curve never reaches, such as 2 or -1, gives 0.
    const TimeCase cases[] = {{0.5f, 0.495f}, {0.0f, 0.005f}, {0.25f, 0.245f}, {2.0f, 0.0f}, {-1.0f, 0.0f}};
    for (const TimeCase& c : cases) {
        // The tolerance is far below the step of 0.005, so an answer one step off fails.
        EXPECT_NEAR(AnimationCurveUtils::EvaluateTime(rising, c.value), c.expected, 1e-4f) << c.value;
    }
    EXPECT_EQ(AnimationCurveUtils::EvaluateTime(Engine::Curve(), 0.5f), 0);
    // The times start at 2, so the search has to begin at the first key and not at zero. The curve
    // climbs 0.05 a step, more than the 0.01 window, so only the sample at 2.5 matches 15.
    const Engine::Curve late = Engine::Curve::Linear(2, 10, 3, 20);
    EXPECT_NEAR(AnimationCurveUtils::EvaluateTime(late, 15), 2.5f, 1e-3f);
}

TEST(MoveNextCycled, WrapsAroundAndAnEmptySequenceGivesFalse) {
    const std::vector<int> items{1, 2, 3};
    SequenceCursor cursor(items);
    std::vector<int> seen;
    // Seven steps make two full rounds of three and one more, so the wrap is crossed twice. The
    // cursor starts before the first item: the first step yields 1.
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(MoveNextCycled(cursor));
        seen.push_back(cursor.Current());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));

    const std::vector<int> empty;
    SequenceCursor none(empty);
    EXPECT_FALSE(MoveNextCycled(none));
    // Asked twice, since going back to the start of an empty sequence must not make the second
    // call succeed.
    EXPECT_FALSE(MoveNextCycled(none));
}

}  // namespace

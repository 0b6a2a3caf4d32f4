/*
 * Checks the colour a gradient gives at a time, with colour keys and alpha keys at different
 * times, so the two tracks have to be evaluated apart. Each table row runs once through the
 * parameterised test, which builds a fresh gradient in the row's mode and compares the four
 * channels. Gradients without keys are tested on their own.
 */
#include <gtest/gtest.h>

#include "engine/gradient.h"

using namespace Engine;

namespace {

// Red at 0, blue at 0.5, green at 1; alpha 1 at 0.2 and 0 at 0.8.
Gradient ThreeColours(GradientMode mode) {
    // Both key lists are out of time order, so the expected values hold only if the gradient
    // orders its keys by time itself.
    return Gradient({{{0, 0, 1, 1}, 0.5f}, {{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}}, {{0, 0.8f}, {1, 0.2f}}, mode);
}

struct Case {
    GradientMode mode;
    float time;
    Rgba expected;
};

class GradientEvaluation : public ::testing::TestWithParam<Case> {};

TEST_P(GradientEvaluation, MatchesTheKeys) {
    const Case c = GetParam();
    const Rgba v = ThreeColours(c.mode).Evaluate(c.time);
    EXPECT_NEAR(v.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(v.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(v.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(v.a, c.expected.a, 1e-5f);
}

// For example, Blend at 0.65 is (0.65 - 0.5) / 0.5 = 0.3 of the way from blue to green, and its
// alpha is 1 - 0.45 / 0.6 = 0.25.
INSTANTIATE_TEST_SUITE_P(BlendAndFixed, GradientEvaluation,
                         ::testing::Values(
                             // Blend: linear between neighbours, the end keys beyond the ends.
                             Case{GradientMode::Blend, -1, {1, 0, 0, 1}},
                             Case{GradientMode::Blend, 0.25f, {0.5f, 0, 0.5f, 1 - 0.05f / 0.6f}},
                             Case{GradientMode::Blend, 0.5f, {0, 0, 1, 0.5f}},
                             Case{GradientMode::Blend, 0.65f, {0, 0.3f, 0.7f, 0.25f}},
                             Case{GradientMode::Blend, 2, {0, 1, 0, 0}},
                             // Fixed: each key holds from the key before it up to its own time.
                             Case{GradientMode::Fixed, 0, {1, 0, 0, 1}}, Case{GradientMode::Fixed, 0.25f, {0, 0, 1, 0}},
                             Case{GradientMode::Fixed, 0.5f, {0, 0, 1, 0}},
                             Case{GradientMode::Fixed, 0.51f, {0, 1, 0, 0}},
                             Case{GradientMode::Fixed, 0.1f, {0, 0, 1, 1}}));

TEST(GradientTest, DefaultAndKeylessGradientsAreOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(Gradient({}, {}).Evaluate(0.3f), (Rgba{1, 1, 1, 1}));
}

}  // namespace

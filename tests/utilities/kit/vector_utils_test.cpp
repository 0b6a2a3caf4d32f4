/*
 * Pins down the number helpers for floats and for two- and three-component vectors: nearness,
 * interpolation, rotation, path length, conversions and random draws. The tests are independent
 * and need no scene. Those that draw random numbers seed the shared generator first, so a failure
 * can be repeated. Expected values are compared exactly where the arithmetic is exact and with a
 * tolerance where it involves square roots or angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/random.h"
#include "utilities/kit/float_utils.h"
#include "utilities/kit/vector2_int_utils.h"
#include "utilities/kit/vector2_utils.h"
#include "utilities/kit/vector3_utils.h"

using Engine::Float2;
using Engine::Int2;
using Engine::Vec2;
using Engine::Vec3;
using Utilities::FloatUtils;
using Utilities::Vector2IntUtils;
using Utilities::Vector2Utils;
using Utilities::Vector3Utils;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FloatUtils, NearnessIsStrict) {
    EXPECT_TRUE(FloatUtils::IsNear(1.0f, 1.0009f));
    // 0.5, 0.75 and 0.25 are exact in binary, so the difference equals the error exactly and tests
    // the boundary itself, free of rounding.
    EXPECT_FALSE(FloatUtils::IsNear(0.5f, 0.75f, 0.25f)) << "a difference of exactly the error is not near";
    EXPECT_TRUE(FloatUtils::IsNearZero(-0.0009f));
    EXPECT_FALSE(FloatUtils::IsNearZero(0.5f, 0.5f));
    // Comparisons with NaN are false, so NaN is not even near itself.
    EXPECT_FALSE(FloatUtils::IsNear(kNaN, kNaN));
}

TEST(FloatUtils, IeeeTests) {
    EXPECT_TRUE(FloatUtils::IsNaN(kNaN));
    EXPECT_FALSE(FloatUtils::IsNaN(kInf));
    EXPECT_TRUE(FloatUtils::IsInfinity(-kInf));
    EXPECT_TRUE(FloatUtils::IsPositiveInfinity(kInf));
    EXPECT_FALSE(FloatUtils::IsPositiveInfinity(-kInf));
    EXPECT_TRUE(FloatUtils::IsNegativeInfinity(-kInf));
    EXPECT_FALSE(FloatUtils::IsNegativeInfinity(kNaN));
}

// SetZ widens a two-component vector to three, keeping x and y, whereas XYXZ places y on the z
// axis and takes the height as its argument: (3, 4) with height 1 gives (3, 1, 4). ScaleInverse
// divides by component.
TEST(Vector2Utils, SettersAndGroundPlane) {
    EXPECT_EQ(Vector2Utils::SetX(Vec2(1, 2), 5), Vec2(5, 2));
    EXPECT_EQ(Vector2Utils::SetY(Vec2(1, 2), 5), Vec2(1, 5));
    EXPECT_EQ(Vector2Utils::SetZ(Vec2(1, 2), 5), Vec3(1, 2, 5));
    EXPECT_EQ(Vector2Utils::MoveX(Vec2(1, 2), 5), Vec2(6, 2));
    EXPECT_EQ(Vector2Utils::MoveY(Vec2(1, 2), 5), Vec2(1, 7));
    EXPECT_EQ(Vector2Utils::XYXZ(Vec2(3, 4), 1), Vec3(3, 1, 4)) << "screen up becomes world forward";
    EXPECT_EQ(Vector2Utils::ScaleInverse(Vec2(6, 8), Vec2(2, 4)), Vec2(3, 2));
}

// The vector's x is the start and its y the end. At 0.25 the result is 10 + 20 * 0.25 = 15;
// positions below 0 or above 1 give the nearer end.
TEST(Vector2Utils, LerpClampsItsPosition) {
    struct Case {
        float t, value;
    };
    const Case cases[] = {{-1, 10}, {0, 10}, {0.25f, 15}, {1, 30}, {2, 30}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Vector2Utils::Lerp(Vec2(10, 30), c.t), c.value) << c.t;
        EXPECT_FLOAT_EQ(Vector2Utils::Lerp(Float2{10, 30}, c.t), c.value) << c.t;
    }
    // Through a curve that doubles its time: at t = 0.25 the position is 0.5.
    const Engine::Curve doubled = Engine::Curve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(Vector2Utils::Lerp(Vec2(10, 30), 0.25f, doubled), 20);
    // The curve turns 0.75 into 1.5. Without the second clamp the result would be 10 + 20 * 1.5 =
    // 40.
    EXPECT_FLOAT_EQ(Vector2Utils::Lerp(Vec2(10, 30), 0.75f, doubled), 30) << "the curve's value is clamped too";
}

// The second component plays the part of world z. A positive angle turns (0, 1) towards (1, 0),
// which is clockwise with y drawn upwards and the opposite of the usual mathematical sense.
TEST(Vector2Utils, RotateTurnsAboutWorldUp) {
    struct Case {
        Vec2 v;
        float angle;
        Vec2 turned;
    };
    const Case cases[] = {{{1, 0}, 90, {0, -1}}, {{0, 1}, 90, {1, 0}}, {{1, 0}, 180, {-1, 0}}, {{1, 0}, -90, {0, 1}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Vector2Utils::IsNear(Vector2Utils::Rotate(c.v, c.angle), c.turned, 1e-5f)) << c.angle;
    }
}

// A point slightly off the line is accepted (0.0001) and one clearly off it is not (0.1). The two
// ends themselves do not count as between.
TEST(Vector2Utils, LinePointsLieStrictlyBetweenTheEnds) {
    const Vec2 a(0, 0), b(4, 0);
    struct Case {
        Vec2 p;
        bool between;
    };
    const Case cases[] = {{{2, 0}, true},  {{0.001f, 0}, true}, {{2, 0.0001f}, true}, {{2, 0.1f}, false},
                          {{5, 0}, false}, {{0, 0}, false},     {{4, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(Vector2Utils::IsLinePoint(c.p, a, b), c.between) << c.p.x << "," << c.p.y;
}

// Sums the segments: 5 from (0, 0) to (3, 4) plus 4 down to (3, 0) makes 9. Without at least two
// points there is no segment and the length is 0.
TEST(Vector2Utils, PolylineLengthAndNaN) {
    EXPECT_EQ(Vector2Utils::GetDistance(std::vector<Vec2>{}), 0);
    EXPECT_EQ(Vector2Utils::GetDistance(std::vector<Vec2>{{3, 3}}), 0);
    EXPECT_FLOAT_EQ(Vector2Utils::GetDistance(std::vector<Vec2>{{0, 0}, {3, 4}, {3, 0}}), 9);
    EXPECT_TRUE(Vector2Utils::IsNaN(Vec2(1, kNaN)));
    EXPECT_FALSE(Vector2Utils::IsNaN(Vec2(1, kInf)));
    EXPECT_TRUE(Vector2Utils::IsNearZero(Vec2(0.0005f, -0.0005f)));
    // One component out of tolerance is enough to make the pair not near, even when the other
    // matches exactly.
    EXPECT_FALSE(Vector2Utils::IsNear(Float2{0, 0}, Float2{0, 0.002f}));
}

TEST(Vector2Utils, RandomStaysInItsRange) {
    Engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const float r = Vector2Utils::Random(Vec2(-2, 3));
        ASSERT_GE(r, -2);
        // The upper end is allowed as a result, so callers must not rely on a half-open range.
        ASSERT_LE(r, 3);
    }
}

TEST(Vector3Utils, SettersProductsAndConversions) {
    const Vec3 v(1, 2, 3);
    EXPECT_EQ(Vector3Utils::SetX(v, 9), Vec3(9, 2, 3));
    EXPECT_EQ(Vector3Utils::SetY(v, 9), Vec3(1, 9, 3));
    EXPECT_EQ(Vector3Utils::SetZ(v, 9), Vec3(1, 2, 9));
    EXPECT_EQ(Vector3Utils::MoveX(v, 1), Vec3(2, 2, 3));
    EXPECT_EQ(Vector3Utils::MoveY(v, 1), Vec3(1, 3, 3));
    EXPECT_EQ(Vector3Utils::MoveZ(v, -1), Vec3(1, 2, 2));
    EXPECT_EQ(Vector3Utils::Scaled(v, Vec3(2, 3, 4)), Vec3(2, 6, 12));
    // Undoes the scaling in the line above, which makes the two functions inverses as long as no
    // factor is zero.
    EXPECT_EQ(Vector3Utils::ScaleInverse(Vec3(2, 6, 12), Vec3(2, 3, 4)), v);
    EXPECT_EQ(Vector3Utils::ToArray(v), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(Vector3Utils::ToList(v), (std::vector<float>{1, 2, 3}));
    // Drops the height y and keeps x and z, the reverse of Vector2Utils::XYXZ, which puts a height
    // back in.
    EXPECT_EQ(Vector3Utils::ToVector2(v), Vec2(1, 3));
    EXPECT_FALSE(Vector3Utils::IsNear(v, Vec3(1, 2, 3.002f)));
    EXPECT_TRUE(Vector3Utils::IsNearZero(Vec3(0, 0.0009f, 0)));
}

TEST(Vector3Utils, RotationsFollowTheEulerConvention) {
    EXPECT_TRUE(
        Vector3Utils::IsNear(Vector3Utils::ToEuler(Vec3(60, 0, 0)) * Vec3(0, 0, 1), Vec3(0, -0.8660254f, 0.5f)));
    EXPECT_TRUE(Vector3Utils::IsNear(Vector3Utils::RotateX(Vec3(0, 0, 1), 90), Vec3(0, -1, 0)));
    EXPECT_TRUE(Vector3Utils::IsNear(Vector3Utils::RotateY(Vec3(0, 0, 1), 90), Vec3(1, 0, 0)));
    EXPECT_TRUE(Vector3Utils::IsNear(Vector3Utils::RotateZ(Vec3(1, 0, 0), 90), Vec3(0, 1, 0)));
}

TEST(Vector3Utils, RandomDirectionIsAUnitVector) {
    Engine::Random::Seed(11);
    for (int i = 0; i < 100; ++i) ASSERT_NEAR(glm::length(Vector3Utils::RandomDirection()), 1, 1e-5);
}

// Interpolation gives a float, 2 + 4 * 0.5 = 4, and position 3 is clamped to the end 6. The set of
// draws must equal {1, 2, 3}, which proves both that the ends are reached and that nothing lies
// outside them.
TEST(Vector2IntUtils, LerpAndRandomIncludeBothEnds) {
    EXPECT_FLOAT_EQ(Vector2IntUtils::Lerp(Int2{2, 6}, 0.5f), 4);
    EXPECT_FLOAT_EQ(Vector2IntUtils::Lerp(Int2{2, 6}, 3), 6);
    Engine::Random::Seed(3);
    std::set<int32_t> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(Vector2IntUtils::Random(Int2{1, 3}));
    EXPECT_EQ(drawn, (std::set<int32_t>{1, 2, 3}));
    // A range of a single value is valid and returns that value.
    EXPECT_EQ(Vector2IntUtils::Random(Int2{5, 5}), 5);
}

// An inclusive upper end cannot be had here by adding 1 to the bound, since top + 1 does not fit
// in int32_t. Both values must still be drawn.
TEST(Vector2IntUtils, RandomAtTheTopOfTheIntRangeDoesNotOverflow) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    std::set<int32_t> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Vector2IntUtils::Random(Int2{top - 1, top}));
    EXPECT_EQ(drawn, (std::set<int32_t>{top - 1, top}));
}

}  // namespace

/*
 * Checks the strip of triangles drawn behind a moving object. BuildRibbon takes a path whose last
 * point is the head, a width curve and the camera's position, and gives two vertices per distinct
 * point, spread across the path and facing the camera. The later tests cover paths that leave no
 * direction to work with: repeated points, a segment aimed at the camera, and a width below zero.
 */
#include "renderer/trail_ribbon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Curve;
using Engine::Vec3;
using Renderer::BuildRibbon;

TEST(TrailRibbon, FollowsTheWidthCurveFromHeadToTailAcrossThePath) {
    // Along +X on the floor, seen from straight above: the ribbon spreads along Z.
    const std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    // Read from the head: 0.5 wide there and 0.1 at the tail. The point at x = 1 is 3 of 4 units
    // back, so it gets 0.5 - 0.4 * 0.75 = 0.2.
    const Curve width = Curve::Linear(0, 0.5f, 1, 0.1f);
    const auto ribbon = BuildRibbon(path, width, {2, 10, 0});
    ASSERT_EQ(ribbon.positions.size(), 8u);
    // Three segments of two triangles each.
    ASSERT_EQ(ribbon.indices.size(), 18u);
    const float expectedAlong[] = {1, 0.75f, 0.5f, 0};  // by distance from the head at x = 4
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 left = ribbon.positions[2 * i];
        const Vec3 right = ribbon.positions[2 * i + 1];
        EXPECT_FLOAT_EQ(ribbon.along[2 * i], expectedAlong[i]);
        EXPECT_NEAR(glm::distance(left, right), width.Evaluate(expectedAlong[i]), 1e-5f);
        EXPECT_NEAR((left + right).x * 0.5f, path[i].x, 1e-5f) << "centred on the path";
        EXPECT_NEAR(left.x, right.x, 1e-5f) << "across the path";
        EXPECT_NEAR(left.y, 0, 1e-5f) << "facing the camera above";
    }
}

TEST(TrailRibbon, FacesACameraThatLooksAtItFromTheSide) {
    const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 3}};
    const auto ribbon = BuildRibbon(path, Curve::Linear(0, 1, 1, 1), {5, 0, 1.5f});
    ASSERT_EQ(ribbon.positions.size(), 4u);
    const Vec3 side = glm::normalize(ribbon.positions[1] - ribbon.positions[0]);
    // The path runs along Z and the camera looks along X, which leaves Y for the width. Which edge
    // comes first is left open, hence the absolute value.
    EXPECT_NEAR(std::abs(side.y), 1, 1e-5f);
}

TEST(TrailRibbon, SkipsRepeatedPointsAndNeedsTwoDistinctOnes) {
    const Curve width = Curve::Linear(0, 1, 1, 1);
    EXPECT_TRUE(BuildRibbon(std::vector<Vec3>{}, width, {0, 5, 0}).positions.empty());
    EXPECT_TRUE(BuildRibbon(std::vector<Vec3>{{1, 0, 0}, {1, 0, 0}}, width, {0, 5, 0}).positions.empty());
    // Four points, two of them distinct, give two pairs of vertices.
    const auto ribbon = BuildRibbon(std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, width, {0, 5, 0});
    EXPECT_EQ(ribbon.positions.size(), 4u);
}

TEST(TrailRibbon, StaysFiniteWhereThePathPointsStraightAtTheCamera) {
    // The first segment runs straight up at a camera overhead. Path and view direction are
    // parallel there, so their cross product is zero and normalising it would give NaN.
    const std::vector<Vec3> path{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const auto ribbon = BuildRibbon(path, Curve::Linear(0, 1, 1, 1), {0, 10, 0});
    ASSERT_EQ(ribbon.positions.size(), 6u);
    for (const Vec3& p : ribbon.positions) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    // The first point still gets its full width, not a collapsed pair.
    EXPECT_NEAR(glm::distance(ribbon.positions[0], ribbon.positions[1]), 1, 1e-4f);
}

TEST(TrailRibbon, ANegativeWidthFromTheCurveDrawsNothingThere) {
    const std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}};
    const auto ribbon = BuildRibbon(path, Curve::Linear(0, 1, 1, -1), {0, 5, 0});
    // The first point is the tail, where the curve gives -1. The width stops at 0 there, since a
    // negative one would swap the edges and twist the ribbon.
    EXPECT_EQ(ribbon.positions[0], ribbon.positions[1]) << "the tail closes to a point";
}

}  // namespace

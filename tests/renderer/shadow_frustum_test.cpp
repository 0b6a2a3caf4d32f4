/*
 * Checks the light-space box fitted for a shadow map. Boxes go in as receivers and casters, and
 * their corners are taken through the resulting matrix to see whether they land in the clip cube.
 * The receivers decide the width and height, while casters above them must still fit in depth.
 */
#include "renderer/shadow_frustum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Box3;
using Engine::Vec3;
using Engine::Vec4;

// Divides by w, so the result compares directly with the -1 to 1 cube.
Vec3 ToClip(const Renderer::ShadowFrustum& f, Vec3 p) {
    const Vec4 c = f.viewProjection * Vec4(p, 1);
    return Vec3(c) / c.w;
}

bool InsideClip(Vec3 c) { return c.x >= -1 && c.x <= 1 && c.y >= -1 && c.y <= 1 && c.z >= -1 && c.z <= 1; }

TEST(ShadowFrustum, CoversTheReceiversAndTheCastersWhoseShadowFallsOnThem) {
    const Vec3 light = glm::normalize(Vec3(-0.32f, -0.77f, 0.56f));
    const std::vector<Box3> receivers{{{0, 0, 0}, {5, 1, 6}}};
    // One cube on the board, one high above it whose shadow still lands on the board.
    const std::vector<Box3> casters{{{1, 1, 1}, {1, 1, 1}}, {{1, 4, -2}, {1, 1, 1}}};
    // The high caster drops 3.5 units to the board's top at y 0.5 and drifts 3.5 * 0.56 / 0.77,
    // about 2.5, along z, from -2 to about 0.5, which is on the board.
    const auto frustum = Renderer::FitShadowFrustum(light, receivers, casters);
    ASSERT_GT(frustum.worldSize.x, 0);
    const Box3& board = receivers[0];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sides: 5 is maximum x, minimum y, maximum z.
        const Vec3 corner(i & 1 ? board.Max().x : board.Min().x, i & 2 ? board.Max().y : board.Min().y,
                          i & 4 ? board.Max().z : board.Min().z);
        EXPECT_TRUE(InsideClip(ToClip(frustum, corner))) << "board corner " << i;
    }
    for (const Box3& caster : casters) {
        EXPECT_TRUE(InsideClip(ToClip(frustum, caster.Max()))) << "top of the caster at y " << caster.center.y;
    }
    // Nearer the light reads as smaller depth, which is what the depth test keeps.
    EXPECT_LT(ToClip(frustum, {1, 4, -2}).z, ToClip(frustum, {1, 1, 1}).z);
}

TEST(ShadowFrustum, SpendsTheMapOnTheReceiversNotOnFarCasters) {
    const Vec3 down(0, -1, 0);
    const std::vector<Box3> receivers{{{0, 0, 0}, {4, 1, 4}}};
    const std::vector<Box3> farCaster{{{40, 1, 0}, {1, 1, 1}}};
    // Stretching the map to the caster at x 40 would make it some 40 units wide and waste its
    // resolution; the receiver alone needs 4.
    const auto frustum = Renderer::FitShadowFrustum(down, receivers, farCaster);
    EXPECT_LT(frustum.worldSize.x, 5);
    EXPECT_LT(frustum.worldSize.y, 5);
}

TEST(ShadowFrustum, WithoutReceiversThereIsNothingToCover) {
    const std::vector<Box3> casters{{{0, 1, 0}, {1, 1, 1}}};
    // A zero size is the sign that there is nothing to render.
    EXPECT_EQ(Renderer::FitShadowFrustum({0, -1, 0}, {}, casters).worldSize, Engine::Vec2(0));
}

}  // namespace

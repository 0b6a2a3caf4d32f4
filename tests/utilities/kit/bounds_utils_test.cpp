#include <gtest/gtest.h>

#include <array>
#include <list>
#include <stdexcept>
#include <vector>

#include "utilities/kit/bounds_utils.h"

using Engine::Box3;
using Engine::Vec3;
using Utilities::BoundsUtils;

namespace {

TEST(BoundsUtils, ASingleBoxComesBackExactlyInEveryForm) {
    // Far from the origin, rebuilding the box from its corners would round its centre.
    const Box3 far{Vec3(100000.1f, -7.3f, 3.3e6f), Vec3(0.3f, 0.7f, 0.1f)};
    EXPECT_EQ(BoundsUtils::JoinBounds(std::array<Box3, 1>{far}), far);
    EXPECT_EQ(BoundsUtils::JoinBounds(std::vector<Box3>{far}), far);
    EXPECT_EQ(BoundsUtils::JoinBounds(std::list<Box3>{far}), far);
}

TEST(BoundsUtils, JoinedBoxHoldsEveryBox) {
    // Two unit tiles side by side and one raised above their middle.
    const std::vector<Box3> boxes = {
        {Vec3(-0.5f, 0, 0), Vec3(1)}, {Vec3(0.5f, 0, 0), Vec3(1)}, {Vec3(0, 2, 0), Vec3(0.5f)}};
    const Box3 joined = BoundsUtils::JoinBounds(boxes);
    EXPECT_EQ(joined.Min(), Vec3(-1, -0.5f, -0.5f));
    EXPECT_EQ(joined.Max(), Vec3(1, 2.25f, 0.5f));
}

TEST(BoundsUtils, NoBoxesIsOutOfRange) {
    EXPECT_THROW(BoundsUtils::JoinBounds(std::vector<Box3>{}), std::out_of_range);
    EXPECT_THROW(BoundsUtils::JoinBounds(std::list<Box3>{}), std::out_of_range);
}

}  // namespace

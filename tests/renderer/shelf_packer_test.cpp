/*
 * Checks the packer that places rectangles in a sheet in rows, or shelves. Pack returns the lower
 * corner of the spot it found, or nothing when the rectangle does not fit, and the padding is kept
 * both between rectangles and along the sheet's edges. Two tests follow exact positions; the last
 * fills a sheet at random and checks the spacing of every pair.
 */
#include "renderer/shelf_packer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/rect.h"

namespace {

using Renderer::ShelfPacker;

TEST(ShelfPacker, FillsARowThenOpensAShelfAboveItsTallestRectangle) {
    ShelfPacker packer(32, 32, 1);
    EXPECT_EQ(packer.Pack(10, 5), (Engine::Int2{1, 1}));
    // One padding, the first rectangle and another padding: 1 + 10 + 1 = 12.
    EXPECT_EQ(packer.Pack(10, 8), (Engine::Int2{12, 1}));
    // 23 + 10 + 1 padding passes the edge: next shelf starts below the 8 tall one.
    EXPECT_EQ(packer.Pack(10, 4), (Engine::Int2{1, 10}));
}

TEST(ShelfPacker, RefusesWhatDoesNotFitAndKeepsPacking) {
    ShelfPacker packer(16, 16, 1);
    EXPECT_FALSE(packer.Pack(15, 2));  // with padding on both sides it is 17 wide
    EXPECT_TRUE(packer.Pack(14, 6));
    EXPECT_TRUE(packer.Pack(14, 6));
    // Two shelves use 1 + 6 + 1 + 6 + 1 = 15 of 16 rows, so not even the 4 x 4 below finds room.
    EXPECT_FALSE(packer.Pack(14, 6));  // the sheet is full
    EXPECT_FALSE(packer.Pack(4, 4));
}

TEST(ShelfPacker, PlacedRectanglesNeverOverlapAndStayInsideWithPadding) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(3, 30);
    ShelfPacker packer(256, 256, 2);
    std::vector<Engine::Rect> placed;
    while (true) {
        const int w = size(random), h = size(random);
        const auto at = packer.Pack(w, h);
        // The first refusal ends the filling, even if a smaller rectangle would still fit.
        if (!at) break;
        placed.push_back(
            {static_cast<float>(at->x), static_cast<float>(at->y), static_cast<float>(w), static_cast<float>(h)});
    }
    // Guards against a pass on a nearly empty sheet, where the pair checks would prove little.
    ASSERT_GT(placed.size(), 40u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Engine::Rect& a = placed[i];
        EXPECT_GE(a.x, 2);
        EXPECT_GE(a.y, 2);
        EXPECT_LE(a.x + a.width, 254);
        EXPECT_LE(a.y + a.height, 254);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Engine::Rect& b = placed[j];
            // Apart by at least the padding on one axis.
            const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                               b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
        }
    }
}

}  // namespace

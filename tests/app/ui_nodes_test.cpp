/*
 * Paints a 6 × 4 texture from a callback that gives alpha for one quarter, then compares each
 * pixel with white at its mirror image's alpha.
 */
#include "app/ui_nodes.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/rgba32.h"
#include "engine/texture2d.h"

namespace {

TEST(PaintMirroredQuarters, EveryQuarterMirrorsTheBottomLeftOneWhichAloneIsAsked) {
    Engine::Texture2D texture(6, 4);
    int32_t asked = 0;
    // A different alpha for each pixel of the 3 × 2 quarter.
    App::PaintMirroredQuarters(texture, [&asked](int32_t x, int32_t y) {
        ++asked;
        EXPECT_TRUE(x < 3 && y < 2) << "asked for (" << x << ", " << y << ") outside the quarter";
        return static_cast<float>(x + 3 * y + 1) / 6;
    });
    // One call per quarter pixel, not one for each of the 24 painted.
    EXPECT_EQ(asked, 6);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            // Folds the far half back: x = 3 gives 2, x = 5 gives 0, and y = 2 gives 1.
            const int32_t qx = x < 3 ? x : 5 - x;
            const int32_t qy = y < 2 ? y : 3 - y;
            const Engine::Rgba32 want = Engine::ToRgba32({1, 1, 1, static_cast<float>(qx + 3 * qy + 1) / 6});
            EXPECT_EQ(texture.Pixels()[static_cast<size_t>(y * 6 + x)], want) << "at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace

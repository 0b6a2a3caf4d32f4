// The shipped colours against the contrasts a player needs: text on its backgrounds (the badges,
// the stakes, the completion card, the panel), the level
// bar's empty track against the screen's background, and the player block against the cubes
// also without colour (in greyscale); and in every chapter's palette, the pieces against the
// floor and each other, the hint arrow on both and the track against the background. The contrast of luminances is the
// contrast of the greyscale picture too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_content.h"

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(Engine::Rgba c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(Engine::Rgba a, Engine::Rgba b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `c` drawn over `under` as much as it is opaque.
Engine::Rgba Over(Engine::Rgba c, Engine::Rgba under) {
    const float a = c.a;
    return {c.r * a + under.r * (1 - a), c.g * a + under.g * (1 - a), c.b * a + under.b * (1 - a), 1};
}

TEST(ShippedLook, ColoursKeepTheirContrasts) {
    auto loaded = App::GameContent::Load(EDGEFALL_CONTENT_DIR, {});
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const App::GameContent content = std::move(loaded).Value();
    const Settings::SceneSettings& s = content.scene;
    const Engine::Rgba white{1, 1, 1, 1};

    for (const Engine::Rgba background : {s.backgroundTopColor, s.backgroundBottomColor}) {
        EXPECT_GE(Contrast(content.levelBarSettings->SegmentColor(), background), 1.5) << "the empty track shows";
    }
    EXPECT_GE(Contrast(white, s.levelBadgeColor), 4.5) << "level numbers, button labels and the stakes";
    EXPECT_GE(Contrast(white, s.overParColor), 4.5) << "the stakes past par";
    // The completion card lets the board through as much as it is not opaque; the lightest board
    // is white.
    const Engine::Rgba card = s.completionCardColor;
    const float a = card.a;
    EXPECT_GE(Contrast(white, {card.r * a + (1 - a), card.g * a + (1 - a), card.b * a + (1 - a), 1}), 4.5)
        << "the completion text and its result line on their card";
    EXPECT_GE(Contrast(s.overParResultColor, {card.r * a + (1 - a), card.g * a + (1 - a), card.b * a + (1 - a), 1}),
              4.5)
        << "the result line past par on its card";
    EXPECT_GE(Contrast(white, s.panelColor), 4.5) << "the settings panel's title";
    EXPECT_GE(Contrast(white, s.dangerColor), 4.5) << "the reset answer";
    EXPECT_GE(Contrast(content.materials.at("PlayerMaterial")->Color(), content.materials.at("CubeMaterial")->Color()),
              1.5)
        << "player block and cubes differ in lightness too";
}

TEST(ShippedLook, EveryChapterKeepsItsPiecesApartFromTheFloorAndFromEachOther) {
    auto loaded = App::GameContent::Load(EDGEFALL_CONTENT_DIR, {});
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const App::GameContent content = std::move(loaded).Value();
    ASSERT_TRUE(content.chapters);
    ASSERT_GE(content.chapters->list.size(), 2u);
    const Engine::Rgba player = content.materials.at("PlayerMaterial")->Color();
    for (const Settings::Chapter& chapter : content.chapters->list) {
        SCOPED_TRACE(chapter.name);
        EXPECT_GE(Contrast(player, chapter.floorColor), 3) << "the player block on the floor";
        EXPECT_GE(Contrast(chapter.cubeColor, chapter.floorColor), 3) << "a cube on the floor";
        EXPECT_GE(Contrast(player, chapter.cubeColor), 1.5) << "the player block and the cubes";
        EXPECT_GE(Contrast(chapter.floorOutlineColor, chapter.floorColor), 1.5) << "the tiles' outline";
        // The hint arrow lies on the floor and on the cubes: its fill or its rim stands out from
        // each, and the fill from its rim, so that its shape reads on both.
        const Settings::SceneSettings& look = content.scene;
        for (const Engine::Rgba surface : {chapter.floorColor, chapter.cubeColor}) {
            const Engine::Rgba fill = Over(look.hintArrowColor, surface);
            const Engine::Rgba rim = Over(look.hintArrowRimColor, surface);
            EXPECT_GE(std::max(Contrast(fill, surface), Contrast(rim, surface)), 3)
                << "the hint arrow on " << (surface == chapter.floorColor ? "the floor" : "a cube");
            EXPECT_GE(Contrast(fill, rim), 3) << "the hint arrow within its rim";
        }
        // The bar stands at the top of the screen.
        EXPECT_GE(Contrast(content.levelBarSettings->SegmentColor(), chapter.backgroundTopColor), 1.5)
            << "the empty track shows";
    }
}

}  // namespace

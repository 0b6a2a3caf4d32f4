/*
 * Bakes glyphs of the shipped font into an atlas and checks the sheet against the font's own
 * distance fields. Require or BakeAhead must come first, since Find gives null for a glyph that is
 * not baked yet. Find then tells where the glyph lies in Pixels, while Version and TakeChangedRows
 * tell what an uploaded copy has to refresh. Two tests start with a 64 pixel sheet to force it to
 * grow.
 */
#include "renderer/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "renderer/font.h"
#include "tests/renderer/font_fixture.h"

namespace {

using Renderer::AtlasGlyph;
using Renderer::GlyphAtlas;

// The glyph's pixels in the sheet must be exactly its distance field.
void ExpectBakedAsItsField(const GlyphAtlas& atlas, char32_t cp) {
    const AtlasGlyph* glyph = atlas.Find(cp);
    ASSERT_NE(glyph, nullptr);
    const Renderer::GlyphBitmap field =
        atlas.GetFont().DistanceField(cp, GlyphAtlas::kBakeEmPixels, GlyphAtlas::kDistancePadding);
    // The sizes must agree before the loops, which run over the field's size and read the sheet at
    // the glyph's position.
    ASSERT_EQ(glyph->width, field.width);
    ASSERT_EQ(glyph->height, field.height);
    for (int row = 0; row < field.height; ++row) {
        for (int column = 0; column < field.width; ++column) {
            // The sheet is stored row by row. With a size of 64 and a glyph at (10, 3), its pixel
            // at column 4, row 2 is at (3 + 2) * 64 + 10 + 4 = 334.
            const size_t at = static_cast<size_t>(glyph->position.y + row) * atlas.Size() + glyph->position.x + column;
            ASSERT_EQ(atlas.Pixels()[at], field.pixels[static_cast<size_t>(row) * field.width + column])
                << "glyph " << static_cast<uint32_t>(cp) << " at " << column << "," << row;
        }
    }
}

TEST(GlyphAtlas, BakesOnlyTheGlyphsATextNeedsAndOnlyOnce) {
    GlyphAtlas atlas(Testing::ShippedFont());
    EXPECT_TRUE(atlas.Require(U"100%"));
    const uint32_t version = atlas.Version();
    EXPECT_NE(atlas.Find(U'1'), nullptr);
    EXPECT_NE(atlas.Find(U'0'), nullptr);
    EXPECT_NE(atlas.Find(U'%'), nullptr);
    EXPECT_EQ(atlas.Find(U'2'), nullptr);

    // Require returns whether it baked something; these three characters came with "100%", in
    // another order.
    EXPECT_FALSE(atlas.Require(U"0%1"));
    EXPECT_EQ(atlas.Version(), version) << "nothing new, nothing to upload";

    EXPECT_TRUE(atlas.Require(U"12"));
    EXPECT_GT(atlas.Version(), version);
    ExpectBakedAsItsField(atlas, U'2');
    // The percent sign was baked by the first call and must be unharmed by the later one.
    ExpectBakedAsItsField(atlas, U'%');
}

TEST(GlyphAtlas, ASpaceTakesNoRoomAndLineBreaksAreNotGlyphs) {
    GlyphAtlas atlas(Testing::ShippedFont());
    atlas.Require(U"a b\nc");
    ASSERT_NE(atlas.Find(U' '), nullptr);
    // A space still has an entry, only without width, so it is found and not taken for a missing
    // glyph.
    EXPECT_EQ(atlas.Find(U' ')->width, 0);
    EXPECT_EQ(atlas.Find(U'\n'), nullptr);
}

TEST(GlyphAtlas, GrowsWhenFullAndBakesEveryGlyphAgainIntact) {
    GlyphAtlas atlas(Testing::ShippedFont(), 64);
    std::u32string all;
    for (char32_t cp = U'!'; cp <= U'~'; ++cp) all.push_back(cp);
    // A single glyph fits the small sheet, so the growth below comes from the full set of 94.
    atlas.Require(all.substr(0, 1));
    ASSERT_EQ(atlas.Size(), 64);
    atlas.Require(all);
    EXPECT_GT(atlas.Size(), 64);
    for (char32_t cp : all) {
        const AtlasGlyph* glyph = atlas.Find(cp);
        ASSERT_NE(glyph, nullptr);
        EXPECT_LE(glyph->position.x + glyph->width, atlas.Size());
        EXPECT_LE(glyph->position.y + glyph->height, atlas.Size());
    }
    // The first glyphs were baked into the small sheet and must survive the move.
    for (char32_t cp : all) ExpectBakedAsItsField(atlas, cp);
}

// Growing moves every glyph, a frame's worth on a slow phone: baking the likely glyphs ahead must
// not cost one.
TEST(GlyphAtlas, TheLikelyGlyphsFitTheFirstSheet) {
    GlyphAtlas atlas(Testing::ShippedFont());
    // BakeAhead works in portions and returns false once nothing is left to bake.
    while (atlas.BakeAhead(GlyphAtlas::kLikelyGlyphs)) {}
    EXPECT_EQ(atlas.Size(), GlyphAtlas::kLikelySize);
    for (char32_t cp : GlyphAtlas::kLikelyGlyphs) {
        // Characters the font lacks are passed over, as there is no field of their own to compare.
        if (atlas.GetFont().HasGlyph(cp)) ExpectBakedAsItsField(atlas, cp);
    }
}

// An uploaded copy takes only the rows that changed: those of each new glyph, or all of a new sheet.
TEST(GlyphAtlas, TellsTheRowsThatChanged) {
    GlyphAtlas atlas(Testing::ShippedFont(), 64);
    atlas.Require(U"A");
    const AtlasGlyph& a = *atlas.Find(U'A');
    GlyphAtlas::Rows rows = atlas.TakeChangedRows();
    EXPECT_EQ(rows.top, a.position.y);
    // The bottom row is exclusive, so a range whose bottom is not below its top is empty. Taking
    // the rows also resets them, which is why the second call finds none.
    EXPECT_EQ(rows.bottom, a.position.y + a.height);
    rows = atlas.TakeChangedRows();
    EXPECT_LE(rows.bottom, rows.top) << "nothing changed since";
    atlas.Require(U" ");
    rows = atlas.TakeChangedRows();
    EXPECT_LE(rows.bottom, rows.top) << "a space has no pixels";
    std::u32string many;
    for (char32_t cp = U'B'; cp <= U'Z'; ++cp) many.push_back(cp);
    atlas.Require(many);
    ASSERT_GT(atlas.Size(), 64);
    rows = atlas.TakeChangedRows();
    EXPECT_EQ(rows.top, 0);
    EXPECT_EQ(rows.bottom, atlas.Size()) << "a grown sheet changed everywhere";
}

}  // namespace

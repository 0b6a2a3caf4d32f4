/*
 * Checks where text lands in its box and in the glyph sheet. Layout bakes the glyphs and lays the
 * text out around the box's centre; Pen then works back from a quad to the pen position, so that
 * tests can compare it with the font's own metrics. Expected values come from the font rather than
 * from fixed numbers, and x grows to the right and y upwards.
 */
#include "renderer/text_layout.h"

#include <gtest/gtest.h>

#include "renderer/font.h"
#include "renderer/glyph_atlas.h"
#include "tests/renderer/font_fixture.h"

namespace {

using Renderer::GlyphAtlas;
using Renderer::HorizontalAlign;
using Renderer::TextStyle;
using Renderer::VerticalAlign;

class TextLayout : public ::testing::Test {
protected:
    TextLayout() : atlas(Testing::ShippedFont()) {}

    Renderer::TextBlock Layout(std::u32string_view text, TextStyle style) {
        // Baking comes first, so that the layout finds a place in the sheet for each glyph.
        atlas.Require(text);
        return Renderer::LayoutText(atlas, text, style);
    }
    // Where the pen stood for a quad of glyph `cp`, and the baseline it stood on.
    Engine::Vec2 Pen(const Renderer::GlyphQuad& q, char32_t cp, float size) const {
        const Renderer::AtlasGlyph* g = atlas.Find(cp);
        // A glyph's left and bottom are offsets from the pen for size 1. Scaled and subtracted
        // they undo the placement: with a left of 0.05 at size 40 the quad starts 2 units right of
        // the pen.
        return {q.min.x - g->left * size, q.min.y - g->bottom * size};
    }

    // The same Font object the atlas is built on, so expected and actual metrics cannot differ.
    const Renderer::Font& font = Testing::ShippedFont();
    GlyphAtlas atlas;
};

TEST_F(TextLayout, LinesStartWhereTheirAlignmentPutsThem) {
    const float size = 40;
    const float width = Renderer::MeasureLines(atlas, U"H1", size)[0];
    struct Case {
        HorizontalAlign align;
        float start;
    };
    // The box is 300 wide around the origin, so its edges are at -150 and 150; a right-aligned
    // line starts its own width before the right edge.
    for (const Case& c : {Case{HorizontalAlign::Left, -150}, Case{HorizontalAlign::Center, -width / 2},
                          Case{HorizontalAlign::Right, 150 - width}}) {
        TextStyle style{size, c.align, VerticalAlign::Middle, {300, 100}};
        const auto block = Layout(U"H1", style);
        ASSERT_EQ(block.quads.size(), 2u);
        EXPECT_NEAR(Pen(block.quads[0], U'H', size).x, c.start, 1e-3f);
    }
}

TEST_F(TextLayout, BaselinesFollowTheVerticalAlignment) {
    const float size = 50;
    struct Case {
        VerticalAlign align;
        float baseline;
    };
    // The box reaches from -100 to 100. Top hangs the ascent below the upper edge; Bottom leaves
    // room for the descent, a negative number, so subtracting it lifts the baseline. Middle
    // centres the capitals, which puts the baseline half a cap height below 0.
    for (const Case& c : {Case{VerticalAlign::Top, 100 - font.Ascent() * size},
                          Case{VerticalAlign::Middle, -font.CapHeight() * size / 2},
                          Case{VerticalAlign::Bottom, -100 - font.Descent() * size}}) {
        const auto block = Layout(U"H", {size, HorizontalAlign::Center, c.align, {300, 200}});
        ASSERT_EQ(block.quads.size(), 1u);
        EXPECT_NEAR(Pen(block.quads[0], U'H', size).y, c.baseline, 1e-3f);
    }
}

TEST_F(TextLayout, MiddleAlignmentCentresTheCapitalsOfTheWholeBlock) {
    const float size = 30;
    // An empty box leaves just its centre to align to; the text is neither cut nor wrapped by it.
    const auto block = Layout(U"HH\nH", {size, HorizontalAlign::Center, VerticalAlign::Middle, {0, 0}});
    ASSERT_EQ(block.quads.size(), 3u);
    const float firstBaseline = Pen(block.quads[0], U'H', size).y;
    // The line break makes no quad, so index 2 is the H of the second line.
    const float lastBaseline = Pen(block.quads[2], U'H', size).y;
    EXPECT_NEAR(firstBaseline - lastBaseline, font.LineHeight() * size, 1e-3f);
    // From the first line's cap top down to the last baseline, centred on the box's centre.
    EXPECT_NEAR(firstBaseline + font.CapHeight() * size + lastBaseline, 0, 1e-3f);
    // Each line is centred on its own: the single H of the second line sits in the middle.
    EXPECT_NEAR(Pen(block.quads[2], U'H', size).x, -font.Advance(U'H') * size / 2, 1e-3f);
}

TEST_F(TextLayout, QuadsScaleWithTheSizeAndSpacesOnlyMoveThePen) {
    // With a zero box every coordinate is a multiple of the size, so going from 20 to 60 must give
    // exactly three times the value. A real box would add an offset that does not scale.
    const auto small = Layout(U"1 2", {20, HorizontalAlign::Left, VerticalAlign::Top, {0, 0}});
    const auto large = Layout(U"1 2", {60, HorizontalAlign::Left, VerticalAlign::Top, {0, 0}});
    ASSERT_EQ(small.quads.size(), 2u) << "the space draws nothing";
    ASSERT_EQ(large.quads.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(large.quads[i].min.x, small.quads[i].min.x * 3, 1e-3f);
        EXPECT_NEAR(large.quads[i].max.y, small.quads[i].max.y * 3, 1e-3f);
        EXPECT_EQ(large.quads[i].uvMin, small.quads[i].uvMin) << "one bake serves every size";
    }
    // The pen moves by the advances of the 1 and the space plus the kerning of both pairs, so the
    // space takes part in kerning too.
    const float gap = Pen(small.quads[1], U'2', 20).x - Pen(small.quads[0], U'1', 20).x;
    EXPECT_NEAR(
        gap,
        (font.Advance(U'1') + font.Advance(U' ')) * 20 + (font.Kerning(U'1', U' ') + font.Kerning(U' ', U'2')) * 20,
        1e-3f);
}

TEST_F(TextLayout, TextureCoordinatesPointAtTheGlyphInTheSheet) {
    const auto block = Layout(U"7", {40, HorizontalAlign::Center, VerticalAlign::Middle, {0, 0}});
    ASSERT_EQ(block.quads.size(), 1u);
    // Looked up after Layout: baking may enlarge the sheet, which changes the size of a texel and
    // can move the glyph.
    const Renderer::AtlasGlyph* g = atlas.Find(U'7');
    const float texel = 1.0f / static_cast<float>(atlas.Size());
    EXPECT_FLOAT_EQ(block.quads[0].uvMin.x, g->position.x * texel);
    // The sheet runs from its top row down, so the quad's bottom edge reads the glyph's last row.
    EXPECT_FLOAT_EQ(block.quads[0].uvMin.y, (g->position.y + g->height) * texel);
    EXPECT_FLOAT_EQ(block.quads[0].uvMax.y, g->position.y * texel);
    // With a single quad the ink bounds are that quad, distance-field padding included.
    EXPECT_EQ(block.inkMin, block.quads[0].min);
    EXPECT_EQ(block.inkMax, block.quads[0].max);
}

TEST_F(TextLayout, AnEmptyTextDrawsNothing) {
    const auto block = Layout(U"", {40, HorizontalAlign::Center, VerticalAlign::Middle, {100, 100}});
    EXPECT_TRUE(block.quads.empty());
    // Without quads the bounds are zero, not the extreme start values of a minimum search.
    EXPECT_EQ(block.inkMin, Engine::Vec2(0));
}

}  // namespace

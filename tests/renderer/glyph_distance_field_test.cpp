#include "renderer/glyph_distance_field.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "renderer/glyph_atlas.h"

namespace {

using Renderer::BakeGlyphDistanceField;
using Renderer::GlyphAtlas;
using Renderer::GlyphBitmap;

std::filesystem::path SourceDir() {
    const char* source = std::getenv("EDGEFALL_SOURCE_DIR");
    return source ? source : ".";
}

// A font file opened as stb_truetype reads it, for the reference bake.
struct FontFile {
    explicit FontFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loaded = !bytes.empty() && stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0));
    }
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool loaded = false;
};

struct Comparison {
    long pixels = 0;
    long exact = 0;
    int worst = 0;  // the largest difference of one byte
    std::string firstMismatch;
};

// Bakes `glyph` both ways and adds what differs to `into`.
void Compare(const stbtt_fontinfo& font, int glyph, float emPixels, int padding, Comparison& into) {
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, emPixels);
    const auto onEdge = static_cast<unsigned char>(128);
    const float perPixel = 128.0f / static_cast<float>(padding);
    GlyphBitmap reference;
    unsigned char* pixels = stbtt_GetGlyphSDF(&font, scale, glyph, padding, onEdge, perPixel, &reference.width,
                                              &reference.height, &reference.xOffset, &reference.yOffset);
    const GlyphBitmap baked = BakeGlyphDistanceField(font, glyph, scale, padding, onEdge, perPixel);
    const std::string where = "glyph " + std::to_string(glyph) + " at " + std::to_string(emPixels) + " px";
    if (!pixels) {
        EXPECT_TRUE(baked.pixels.empty()) << where << ": the reference has no ink";
        return;
    }
    EXPECT_EQ(baked.width, reference.width) << where;
    EXPECT_EQ(baked.height, reference.height) << where;
    EXPECT_EQ(baked.xOffset, reference.xOffset) << where;
    EXPECT_EQ(baked.yOffset, reference.yOffset) << where;
    const size_t count = static_cast<size_t>(reference.width) * static_cast<size_t>(reference.height);
    if (baked.pixels.size() == count) {
        for (size_t at = 0; at < count; ++at) {
            const int difference = std::abs(baked.pixels[at] - pixels[at]);
            into.pixels += 1;
            into.exact += difference == 0;
            if (difference > into.worst) into.worst = difference;
            if (difference != 0 && into.firstMismatch.empty()) {
                into.firstMismatch = where + ", pixel " + std::to_string(at % reference.width) + "," +
                                     std::to_string(at / reference.width) + ": " + std::to_string(baked.pixels[at]) +
                                     " instead of " + std::to_string(pixels[at]);
            }
        }
    }
    stbtt_FreeSDF(pixels, nullptr);
}

// Every glyph of the font the game ships, as the glyph atlas bakes it, byte for byte as the
// reference bake. The font holds thousands of glyphs and the reference is slow, so the glyphs are
// dealt to shards that run side by side.
constexpr int kShards = 8;
class EveryGlyph : public testing::TestWithParam<int> {};

TEST_P(EveryGlyph, MatchesTheReferenceBake) {
    const FontFile font(SourceDir() / "content" / "fonts" / "DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font.loaded) << "the shipped font did not load (is EDGEFALL_SOURCE_DIR set?)";
    Comparison comparison;
    for (int glyph = GetParam(); glyph < font.info.numGlyphs; glyph += kShards) {
        Compare(font.info, glyph, GlyphAtlas::kBakeEmPixels, GlyphAtlas::kDistancePadding, comparison);
    }
    EXPECT_GT(comparison.pixels, 100000);
    EXPECT_EQ(comparison.exact, comparison.pixels)
        << comparison.firstMismatch << " (the worst differs by " << comparison.worst << ")";
}

INSTANTIATE_TEST_SUITE_P(GlyphDistanceField, EveryGlyph, testing::Range(0, kShards));

// The sizes around the atlas's and other paddings keep the band of pixels that each edge measures
// honest (it depends on both).
TEST(GlyphDistanceField, OtherSizesAndPaddingsMatchTheReferenceBake) {
    const FontFile font(SourceDir() / "content" / "fonts" / "DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font.loaded);
    struct Case {
        float emPixels;
        int padding;
    };
    // Small and large glyphs; a narrow band, and one wider than a small glyph.
    const Case cases[] = {{12.0f, 6}, {24.0f, 2}, {48.0f, 1}, {48.0f, 16}, {100.0f, 6}, {160.0f, 10}};
    const std::u32string text = U"0123456789 \u00b7gR@&%Qx!";
    Comparison comparison;
    for (const Case& c : cases) {
        for (char32_t cp : text) {
            Compare(font.info, stbtt_FindGlyphIndex(&font.info, static_cast<int>(cp)), c.emPixels, c.padding,
                    comparison);
        }
    }
    EXPECT_EQ(comparison.exact, comparison.pixels)
        << comparison.firstMismatch << " (the worst differs by " << comparison.worst << ")";
}

}  // namespace

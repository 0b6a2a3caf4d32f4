// What baking the glyph atlas's distance fields costs: the glyphs the first frame shows (the
// digits and the swipe count's dot) and every glyph texts are likely to show, with our bake and
// with stb_truetype's, which gives the same bytes and is kept here as the reference.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "renderer/glyph_atlas.h"
#include "renderer/glyph_distance_field.h"

namespace {

using Renderer::GlyphAtlas;

constexpr std::u32string_view kFirstFrameGlyphs = U"0123456789\u00b7";

// Owns the font file's bytes beside the info parsed from them. stb_truetype keeps a pointer into
// the buffer and copies nothing, so bytes must stay unchanged for as long as info is used.
struct ShippedFont {
    ShippedFont() {
        std::ifstream in(std::filesystem::path(EDGEFALL_CONTENT_DIR) / "fonts" / "DejaVuSans-Bold.ttf",
                         std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The empty check comes first, so a missing file never reaches the header reads. A failed
        // init can leave info.data set, so info is cleared: a null data is how both benchmarks
        // recognise a font that did not load.
        if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
            info = stbtt_fontinfo{};
        }
    }
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Loaded on the first call and kept until exit, so the file is read once, outside the timed loops.
const stbtt_fontinfo& Font() {
    static const ShippedFont font;
    return font.info;
}

constexpr unsigned char kOnEdge = 128;
// The value drops from 128 on the outline to 0 at kDistancePadding pixels outside it; halfway
// there it is 64.
constexpr float kPerPixel = 128.0f / GlyphAtlas::kDistancePadding;

void Ours(benchmark::State& state, std::u32string_view glyphs) {
    const stbtt_fontinfo& font = Font();
    if (!font.data) return state.SkipWithError("the shipped font did not load");
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, GlyphAtlas::kBakeEmPixels);
    for (auto _ : state) {
        for (char32_t cp : glyphs) {
            // The lookup is timed on purpose: stbtt_GetCodepointSDF makes the same one inside
            // Reference.
            const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
            benchmark::DoNotOptimize(
                Renderer::BakeGlyphDistanceField(font, glyph, scale, GlyphAtlas::kDistancePadding, kOnEdge, kPerPixel));
        }
    }
    // A rate divides the total by the elapsed time: 100 iterations over the 11 first-frame glyphs
    // count as 1100 glyphs.
    state.counters["glyphs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * glyphs.size()), benchmark::Counter::kIsRate);
}

void Reference(benchmark::State& state, std::u32string_view glyphs) {
    const stbtt_fontinfo& font = Font();
    if (!font.data) return state.SkipWithError("the shipped font did not load");
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, GlyphAtlas::kBakeEmPixels);
    for (auto _ : state) {
        for (char32_t cp : glyphs) {
            int width = 0, height = 0, x = 0, y = 0;
            unsigned char* pixels =
                stbtt_GetCodepointSDF(&font, scale, static_cast<int>(cp), GlyphAtlas::kDistancePadding, kOnEdge,
                                      kPerPixel, &width, &height, &x, &y);
            benchmark::DoNotOptimize(pixels);
            // stb_truetype allocates each bitmap, so freeing it is part of the measured cost. A
            // glyph without an outline gives null, which is fine to free.
            stbtt_FreeSDF(pixels, nullptr);
        }
    }
    state.counters["glyphs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * glyphs.size()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Ours, FirstFrame, kFirstFrameGlyphs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, FirstFrame, kFirstFrameGlyphs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, LikelyGlyphs, GlyphAtlas::kLikelyGlyphs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, LikelyGlyphs, GlyphAtlas::kLikelyGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace

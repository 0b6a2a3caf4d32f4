#pragma once
// The glyphs that the scene's texts use, baked as signed-distance fields into one 8-bit sheet.
// Only glyphs that some text needs (or is likely to, BakeAhead) are baked; a text with a new glyph
// adds it, and when the sheet is full it grows and the glyphs baked so far move into the larger
// one, packed anew. One bake serves every text size, and
// the distance field gives the outline that keeps white text readable on light backgrounds.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math_types.h"
#include "renderer/shelf_packer.h"

namespace Renderer {

class Font;

struct AtlasGlyph {
    Engine::Int2 position;  // top-left corner in the sheet, pixels
    int width = 0;          // 0 for glyphs without ink
    int height = 0;
    // Bitmap placement relative to the pen on the baseline, in em units (y up, like the text).
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class GlyphAtlas {
public:
    static constexpr float kBakeEmPixels = 48.0f;
    static constexpr int kDistancePadding = 6;  // also the widest outline, in baked pixels
    static constexpr int kMaxSize = 4096;
    // What texts are likely to show, in the order the first levels show them: digits and the
    // swipe count's dot at once, the completion's words soon after, capitals later.
    static constexpr std::u32string_view kLikelyGlyphs =
        U"0123456789 \u00b7abcdefghijklmnopqrstuvwxyz!.,:;?'\"-+/()%&ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Holds every likely glyph: a sheet that grows moves every glyph into the new one, which on a
    // slow phone costs a frame of its own.
    static constexpr int kLikelySize = 512;

    explicit GlyphAtlas(const Font& font, int initialSize = kLikelySize);

    // Bakes whatever glyphs of `text` are not in the sheet yet. Returns true when the sheet
    // changed (and Version() moved on).
    bool Require(std::u32string_view text);
    // Bakes the first glyph of `likely` that the sheet lacks, if any, so that texts shown later
    // find their glyphs ready: a glyph takes milliseconds on a slow phone, and a text with many
    // new ones would freeze the frame it first shows in. Returns false once all are baked.
    bool BakeAhead(std::u32string_view likely);

    const AtlasGlyph* Find(char32_t codepoint) const;
    const Font& GetFont() const { return font; }
    int Size() const { return size; }
    std::span<const uint8_t> Pixels() const {
        return {pixels.get(), static_cast<size_t>(size) * static_cast<size_t>(size)};
    }
    // Rises whenever the pixels change, so an uploaded copy knows when it is stale.
    uint32_t Version() const { return version; }
    // The sheet's rows that changed since the last call, from top up to bottom (empty: none), so
    // that an uploaded copy of the same size takes only those.
    struct Rows {
        int top = 0;
        int bottom = 0;
    };
    Rows TakeChangedRows();
    // How far one baked pixel reaches in em units; outlines are given in these terms.
    static float PixelInEm() { return 1.0f / kBakeEmPixels; }

private:
    bool Bake(char32_t codepoint, ShelfPacker& into);
    // Bakes one glyph, growing the sheet until it fits.
    void Add(char32_t codepoint);
    void Rebuild(int newSize);
    void MarkChanged(int top, int bottom);

    const Font& font;
    int size;
    // Not a vector: a new sheet is zeroed in one go, where a vector fills it byte by byte, which
    // costs a slow phone milliseconds before the first frame.
    std::unique_ptr<uint8_t[]> pixels;
    std::vector<char32_t> order;  // baked code points, in the order they were first needed
    std::map<char32_t, AtlasGlyph> glyphs;
    std::unique_ptr<ShelfPacker> packer;
    uint32_t version = 0;
    Rows changed;
};

}  // namespace Renderer

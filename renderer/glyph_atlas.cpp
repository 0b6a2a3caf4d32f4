/*
 * Keeps glyph distance fields in one square 8-bit sheet that grows on demand. Require and
 * BakeAhead pass missing code points to Add, which retries Bake and doubles the sheet through
 * Rebuild until the glyph fits or the size limit is reached. The pixels, packer and glyph
 * positions must all describe the same sheet, so Rebuild renews them together. Users of the sheet
 * compare Version to notice new glyphs and take the changed rows to limit what they copy.
 */
#include "renderer/glyph_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "renderer/font.h"
#include "renderer/shelf_packer.h"

namespace Renderer {

GlyphAtlas::GlyphAtlas(const Font& font, int initialSize)
    : font(font),
      size(initialSize),
      pixels(std::make_unique<uint8_t[]>(static_cast<size_t>(initialSize) * static_cast<size_t>(initialSize))),
      packer(std::make_unique<ShelfPacker>(initialSize, initialSize, 1)) {}

bool GlyphAtlas::Require(std::u32string_view text) {
    bool changed = false;
    for (char32_t cp : text) {
        // Glyphs without ink and those that found no room have entries too, so they are not baked
        // again for each text.
        if (cp == U'\n' || glyphs.count(cp)) continue;
        Add(cp);
        changed = true;
    }
    if (changed) ++version;
    return changed;
}

bool GlyphAtlas::BakeAhead(std::u32string_view likely) {
    for (char32_t cp : likely) {
        if (cp == U'\n' || glyphs.count(cp)) continue;
        Add(cp);
        ++version;
        return true;
    }
    return false;
}

void GlyphAtlas::Add(char32_t codepoint) {
    while (!Bake(codepoint, *packer)) {
        if (size >= kMaxSize) {
            // Nothing more fits: the glyph shows as nothing rather than overwriting others.
            Engine::Log::Warning("Glyph atlas is full; a character of a text is not drawn");
            glyphs[codepoint] = AtlasGlyph{};
            break;
        }
        Rebuild(size * 2);
    }
    order.push_back(codepoint);
}

const AtlasGlyph* GlyphAtlas::Find(char32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Returns false only when the packer has no room, before the sheet or the map is touched, so Add
// can grow the sheet and try again. The packer passed in must be the one for the current pixels.
bool GlyphAtlas::Bake(char32_t codepoint, ShelfPacker& into) {
    const GlyphBitmap bitmap = font.DistanceField(codepoint, kBakeEmPixels, kDistancePadding);
    AtlasGlyph glyph;
    if (bitmap.width > 0 && bitmap.height > 0) {
        const auto at = into.Pack(bitmap.width, bitmap.height);
        if (!at) return false;
        glyph.position = *at;
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        pixels.get() + static_cast<ptrdiff_t>(at->y + row) * size + at->x);
        }
        MarkChanged(at->y, at->y + bitmap.height);
        const float unit = PixelInEm();
        glyph.left = static_cast<float>(bitmap.xOffset) * unit;
        glyph.right = static_cast<float>(bitmap.xOffset + bitmap.width) * unit;
        // Bitmap offsets run downwards and text runs upwards, hence the minus: an offset of -36
        // with a height of 48 gives a top of 0.75 and a bottom of -0.25.
        glyph.top = static_cast<float>(-bitmap.yOffset) * unit;
        glyph.bottom = static_cast<float>(-bitmap.yOffset - bitmap.height) * unit;
    }
    glyphs[codepoint] = glyph;
    return true;
}

void GlyphAtlas::Rebuild(int newSize) {
    // The baked bitmaps move as they are: baking them again would cost as much as the first time.
    const std::unique_ptr<uint8_t[]> old = std::move(pixels);
    const int oldSize = size;
    size = newSize;
    pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(size) * static_cast<size_t>(size));
    packer = std::make_unique<ShelfPacker>(size, size, 1);
    MarkChanged(0, size);
    // Add appends a code point only after its last Bake attempt, so the glyph that caused this
    // growth is not in the list yet.
    for (char32_t cp : order) {
        AtlasGlyph& glyph = glyphs[cp];
        if (glyph.width == 0 || glyph.height == 0) continue;
        // A sheet twice as large holds at least what the smaller one held.
        const auto at = packer->Pack(glyph.width, glyph.height);
        if (!at) {
            glyph = AtlasGlyph{};
            continue;
        }
        for (int row = 0; row < glyph.height; ++row) {
            std::copy_n(old.get() + static_cast<ptrdiff_t>(glyph.position.y + row) * oldSize + glyph.position.x,
                        glyph.width, pixels.get() + static_cast<ptrdiff_t>(at->y + row) * size + at->x);
        }
        glyph.position = *at;
    }
}

void GlyphAtlas::MarkChanged(int top, int bottom) {
    // An empty range is replaced, not merged, since its zero top would stretch the result to row
    // 0. Later ranges merge into one span: 40 to 60 and 100 to 120 become 40 to 120.
    if (changed.bottom <= changed.top) {
        changed = {top, bottom};
        return;
    }
    changed = {std::min(changed.top, top), std::max(changed.bottom, bottom)};
}

GlyphAtlas::Rows GlyphAtlas::TakeChangedRows() { return std::exchange(changed, Rows{}); }

}  // namespace Renderer

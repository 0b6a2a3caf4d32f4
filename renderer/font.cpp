/*
 * Turns the bytes of a TrueType file into metrics scaled to a one-unit em, and bakes single glyphs
 * into distance-field bitmaps. Load reads the file and hands its bytes to FromBytes, which sets up
 * the stb_truetype state that the other methods query. Both log an error and return null on
 * failure, so callers have to check the pointer.
 */
#include "renderer/font.h"

#include "engine/bounded_file.h"
#include "engine/log.h"
#include "renderer/glyph_distance_field.h"

namespace Renderer {

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    const Engine::BoundedFile read = Engine::BoundedFile::Read(file);
    if (!read.Ok()) {
        Engine::Log::Error("Font file " + file.string() + " " + read.error);
        return nullptr;
    }
    return FromBytes(std::vector<unsigned char>(read.bytes.begin(), read.bytes.end()), file.string());
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, const std::string& name) {
    std::unique_ptr<Font> font(new Font());
    // stb_truetype keeps a pointer into this buffer instead of copying it, so the bytes must stay
    // in place and unchanged while the font lives.
    font->bytes = std::move(bytes);
    const int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) {
        Engine::Log::Error("Font file " + name + " is not a TrueType font");
        return nullptr;
    }
    // Units multiplies by this scale, so it is set before the metrics below. With 2048 units to
    // the em, 1024 units become 0.5.
    font->emScale = stbtt_ScaleForMappingEmToPixels(&font->info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    font->ascent = font->Units(static_cast<float>(ascent));
    font->descent = font->Units(static_cast<float>(descent));
    font->lineGap = font->Units(static_cast<float>(lineGap));
    // Centring on the capitals' height keeps digits and capitals optically centred in badges.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stbtt_GetCodepointBox(&font->info, 'H', &x0, &y0, &x1, &y1)) {
        font->capHeight = font->Units(static_cast<float>(y1));
    } else {
        font->capHeight = font->ascent * 0.7f;
    }
    return font;
}

float Font::Advance(char32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoint), &advance, &bearing);
    return Units(static_cast<float>(advance));
}

float Font::Kerning(char32_t left, char32_t right) const {
    return Units(
        static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(left), static_cast<int>(right))));
}

bool Font::HasGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) != 0; }

GlyphBitmap Font::DistanceField(char32_t codepoint, float emPixels, int padding) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, emPixels);
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // The slope makes the field reach 0 at the padding's outer edge: with a padding of 6 it falls
    // about 21.3 per pixel, so 3 pixels outside reads 64. The padding divides here and must be
    // above zero.
    return BakeGlyphDistanceField(info, glyph, scale, padding, 128, 128.0f / static_cast<float>(padding));
}

}  // namespace Renderer

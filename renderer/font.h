#pragma once
// A TrueType font read from a file, with the metrics that text layout needs. Sizes are em sizes:
// a label of size 40 has an em square 40 units tall, as in the usual font-size conventions.

#include <filesystem>
#include <memory>
#include <vector>

#include <stb/stb_truetype.h>

namespace Renderer {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;                    // from the pen position to the bitmap's left edge, in pixels
    int yOffset = 0;                    // from the baseline to the bitmap's top edge, in pixels, downwards
    std::vector<unsigned char> pixels;  // width × height, row by row from the top
};

class Font {
public:
    // Null (with an error in the log that names the file) when the file is missing or is not a
    // font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
    static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, const std::string& name);

    // Metrics in units of the em size (multiply by the size to get lengths).
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }  // negative: below the baseline
    float LineGap() const { return lineGap; }
    float LineHeight() const { return ascent - descent + lineGap; }
    float CapHeight() const { return capHeight; }
    float Advance(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    bool HasGlyph(char32_t codepoint) const;

    // A signed-distance bitmap of the glyph at em size `emPixels`: 128 on the outline, rising
    // inside, falling outside by 128 / `padding` per pixel, with `padding` pixels around the
    // glyph. Empty for glyphs without ink (the space).
    GlyphBitmap DistanceField(char32_t codepoint, float emPixels, int padding) const;

private:
    Font() = default;
    float Units(float fontUnits) const { return fontUnits * emScale; }

    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to em units
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    float capHeight = 0;
};

}  // namespace Renderer

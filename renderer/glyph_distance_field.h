#pragma once
// Bakes one glyph's signed distance field from its outline. The bytes are those of
// stbtt_GetGlyphSDF for the same arguments (its box, offsets and per-pixel arithmetic), found
// with far less work: the field saturates a few pixels from the outline, so each edge measures
// only the pixels within that band of it, and whether a pixel is inside comes from one scanline
// pass per row instead of a ray per pixel.

#include <stb/stb_truetype.h>

#include "renderer/font.h"

namespace Renderer {

// `glyph` is a glyph index of `font`; `scale` maps font units to pixels. Each pixel is
// `onEdge` on the outline, plus `perPixel` per pixel of distance inside, minus outside, clamped
// to 0..255; the bitmap has `padding` pixels around the glyph's box. Empty for glyphs without ink.
GlyphBitmap BakeGlyphDistanceField(const stbtt_fontinfo& font, int glyph, float scale, int padding,
                                   unsigned char onEdge, float perPixel);

}  // namespace Renderer

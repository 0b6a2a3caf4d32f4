/*
 * Turns text into positioned quads in two passes over the same characters. MeasureLines first
 * finds the width of each line, then LayoutText uses the widths to place the pen and emits a quad
 * for each glyph that has pixels. Both passes must apply kerning and advance alike, or right and
 * centre alignment would drift.
 */
#include "renderer/text_layout.h"

#include <algorithm>

#include "renderer/font.h"
#include "renderer/glyph_atlas.h"

namespace Renderer {

std::vector<float> MeasureLines(const GlyphAtlas& atlas, std::u32string_view text, float size) {
    const Font& font = atlas.GetFont();
    // Starts with one line, so even empty text yields a width and the line count is at least 1.
    std::vector<float> widths{0};
    char32_t previous = 0;
    for (char32_t cp : text) {
        if (cp == U'\n') {
            widths.push_back(0);
            // Clearing the previous character stops kerning from reaching across a line break.
            previous = 0;
            continue;
        }
        if (previous) widths.back() += font.Kerning(previous, cp) * size;
        widths.back() += font.Advance(cp) * size;
        previous = cp;
    }
    return widths;
}

TextBlock LayoutText(const GlyphAtlas& atlas, std::u32string_view text, const TextStyle& style) {
    const Font& font = atlas.GetFont();
    const float size = style.size;
    const std::vector<float> widths = MeasureLines(atlas, text, size);
    const float lineHeight = font.LineHeight() * size;
    const auto lines = static_cast<float>(widths.size());

    // Baseline of the first line.
    const float halfHeight = style.box.y * 0.5f;
    float baseline = 0;
    switch (style.vertical) {
    case VerticalAlign::Top: baseline = halfHeight - font.Ascent() * size; break;
    // Later lines go downwards, so the first baseline is raised by the height of the lines that
    // follow it.
    case VerticalAlign::Bottom: baseline = -halfHeight - font.Descent() * size + (lines - 1) * lineHeight; break;
    case VerticalAlign::Middle: {
        const float capTop = font.CapHeight() * size;
        const float block = capTop + (lines - 1) * lineHeight;  // first cap top to last baseline
        // With a cap height of 7, a line height of 12 and two lines, the block is 19 high. The
        // first baseline lands at 2.5 and the second at -9.5, while the first cap top is at 9.5,
        // so the block is centred on zero.
        baseline = block * 0.5f - capTop;
        break;
    }
    }

    const float halfWidth = style.box.x * 0.5f;
    auto lineStart = [&](size_t line) {
        switch (style.horizontal) {
        case HorizontalAlign::Left: return -halfWidth;
        case HorizontalAlign::Right: return halfWidth - widths[line];
        case HorizontalAlign::Center: break;
        }
        return -widths[line] * 0.5f;
    };

    TextBlock block;
    const float texel = 1.0f / static_cast<float>(atlas.Size());
    size_t line = 0;
    float pen = lineStart(0);
    char32_t previous = 0;
    bool any = false;
    for (char32_t cp : text) {
        if (cp == U'\n') {
            ++line;
            pen = lineStart(line);
            baseline -= lineHeight;
            previous = 0;
            continue;
        }
        if (previous) pen += font.Kerning(previous, cp) * size;
        previous = cp;
        const AtlasGlyph* glyph = atlas.Find(cp);
        // A character without a drawable glyph, such as a space, adds no quad but still moves the
        // pen below.
        if (glyph && glyph->width > 0) {
            GlyphQuad q;
            q.min = {pen + glyph->left * size, baseline + glyph->bottom * size};
            q.max = {pen + glyph->right * size, baseline + glyph->top * size};
            // The lower edge takes the larger v, because the atlas counts rows downwards while the
            // layout's y points up.
            q.uvMin = {static_cast<float>(glyph->position.x) * texel,
                       static_cast<float>(glyph->position.y + glyph->height) * texel};
            q.uvMax = {static_cast<float>(glyph->position.x + glyph->width) * texel,
                       static_cast<float>(glyph->position.y) * texel};
            // The first quad seeds the bounds; starting from zero would wrongly pull the box's
            // centre into them.
            if (!any) {
                block.inkMin = q.min;
                block.inkMax = q.max;
                any = true;
            }
            block.inkMin = glm::min(block.inkMin, q.min);
            block.inkMax = glm::max(block.inkMax, q.max);
            block.quads.push_back(q);
        }
        pen += font.Advance(cp) * size;
    }
    return block;
}

}  // namespace Renderer

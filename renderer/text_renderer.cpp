/*
 * Draws text as textured quads from a sheet of signed distances. Draw decodes the string, has the
 * atlas bake the glyphs it needs, brings the GL texture up to date, lays the text out and streams
 * the quads. That order matters, since baking can change the sheet that both the upload and the
 * layout read. Without a font there is no atlas, and drawing and baking ahead do nothing.
 */
#include "renderer/text_renderer.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "renderer/font.h"
#include "renderer/shader_sources.h"
#include "renderer/stream_buffer.h"
#include "renderer/utf8.h"

namespace Renderer {

TextRenderer::TextRenderer(std::unique_ptr<Font> loaded) : font(std::move(loaded)) {
    if (!font) return;
    atlas = std::make_unique<GlyphAtlas>(*font);
    for (char32_t cp : GlyphAtlas::kLikelyGlyphs) {
        if (font->HasGlyph(cp)) likelyGlyphs.push_back(cp);
    }
    program.Build("text", ShaderSources::TextVertex, ShaderSources::TextFragment);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The sheet has no mipmaps, and GL's default minification filter needs them. Linear filtering
    // also gives smooth distances between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextRenderer::~TextRenderer() {
    if (texture) glDeleteTextures(1, &texture);
}

// Bakes into the atlas's own pixels only; the texture catches up in the next Draw that reaches
// SyncTexture.
bool TextRenderer::BakeAhead() { return atlas && atlas->BakeAhead(likelyGlyphs); }

float TextRenderer::LineHeightPerEm() const { return font ? font->LineHeight() : 1.0f; }

// A changed size needs new texture storage and the whole sheet; otherwise only the changed rows go
// up. Rows 10 to 30 of a sheet 512 wide start at byte 5120 and are 20 rows, as bottom is
// exclusive.
void TextRenderer::SyncTexture() {
    if (uploadedSize == atlas->Size() && uploadedVersion == atlas->Version()) return;
    const GlyphAtlas::Rows rows = atlas->TakeChangedRows();
    glBindTexture(GL_TEXTURE_2D, texture);
    // Texels are one byte and rows are stored without gaps; the default alignment of 4 would
    // misread widths that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The sheet is stored from its top row down; texture coordinates follow that order.
    if (uploadedSize != atlas->Size()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->Size(), atlas->Size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas->Pixels().data());
    } else if (rows.bottom > rows.top) {
        // Only the rows that new glyphs went into: while glyphs are baked ahead, one a frame, the
        // whole sheet would be a quarter megabyte to upload in every frame.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top, atlas->Size(), rows.bottom - rows.top, GL_RED, GL_UNSIGNED_BYTE,
                        atlas->Pixels().data() + static_cast<size_t>(rows.top) * atlas->Size());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    uploadedSize = atlas->Size();
    uploadedVersion = atlas->Version();
}

void TextRenderer::Draw(std::string_view utf8, const TextStyle& style, const Engine::Mat4& localToClip,
                        Engine::Rgba color, Engine::Rgba outlineColor, float outlineWidth, StreamBuffer& buffer) {
    if (!Available() || utf8.empty() || color.a <= 0) return;
    const std::u32string text = DecodeUtf8(utf8);
    atlas->Require(text);
    SyncTexture();
    const TextBlock block = LayoutText(*atlas, text, style);
    if (block.quads.empty()) return;

    std::vector<StreamVertex> vertices;
    std::vector<uint16_t> indices;
    vertices.reserve(block.quads.size() * 4);
    const Engine::Rgba32 c = Engine::ToRgba32(color);
    for (const GlyphQuad& q : block.quads) {
        // Indices are 16 bits wide, so at most 16383 quads (65532 vertices) fit and later glyphs
        // are dropped. Index 65535, which WebGL 2 treats as a primitive restart, is never reached.
        if (vertices.size() + 4 > 65535) break;
        const auto base = static_cast<uint16_t>(vertices.size());
        vertices.push_back({{q.min.x, q.min.y, 0}, {q.uvMin.x, q.uvMin.y}, c});
        vertices.push_back({{q.max.x, q.min.y, 0}, {q.uvMax.x, q.uvMin.y}, c});
        vertices.push_back({{q.max.x, q.max.y, 0}, {q.uvMax.x, q.uvMax.y}, c});
        vertices.push_back({{q.min.x, q.max.y, 0}, {q.uvMin.x, q.uvMax.y}, c});
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + k));
    }

    // The field spans GlyphAtlas::kDistancePadding baked pixels from the outline to each side,
    // over half of its value range.
    const float reach = static_cast<float>(GlyphAtlas::kDistancePadding) * GlyphAtlas::PixelInEm();
    // Both widths are in em. With a reach of 0.1, an outline of 0.04 becomes 0.2 field units. The
    // cap below 0.5 keeps the shader's outer edge above zero, where texels of value 0 would start
    // to be covered.
    const float outline = std::clamp(outlineWidth / reach * 0.5f, 0.0f, 0.48f);
    Engine::Rgba edge = outlineColor;
    // The outline fades together with the text.
    edge.a *= color.a;

    // Uniform writes go to the program in use, so it has to be bound first.
    program.Use();
    glUniformMatrix4fv(program.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(localToClip));
    glUniform4f(program.Uniform("uOutlineColor"), edge.r, edge.g, edge.b, edge.a);
    glUniform1f(program.Uniform("uOutlineWidth"), outline);
    glUniform1i(program.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    buffer.Draw(vertices, indices);
}

}  // namespace Renderer

#pragma once
// Draws texts with the shipped font: keeps the glyph atlas holding every glyph the texts need
// and its GL copy current, and draws signed-distance glyphs with an outline.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math_types.h"
#include "renderer/gl.h"
#include "renderer/glyph_atlas.h"
#include "renderer/shader_program.h"
#include "renderer/text_layout.h"

namespace Renderer {

class Font;
class StreamBuffer;

class TextRenderer {
public:
    // Without a font (it could not be loaded) texts are skipped.
    explicit TextRenderer(std::unique_ptr<Font> font);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    bool Available() const { return atlas != nullptr && program.Valid(); }
    // The font's line height per em, to turn a line height into an em size.
    float LineHeightPerEm() const;

    // Bakes one more glyph that texts are likely to show (digits, letters, punctuation) before
    // any text needs it; false once there is none left. For frames with time to spare.
    bool BakeAhead();

    // Lays `utf8` out by `style` in a plane that `localToClip` maps to clip space and draws it.
    // `outlineWidth` is a fraction of the em size (0: no outline).
    void Draw(std::string_view utf8, const TextStyle& style, const Engine::Mat4& localToClip, Engine::Rgba color,
              Engine::Rgba outlineColor, float outlineWidth, StreamBuffer& buffer);

private:
    void SyncTexture();

    std::unique_ptr<Font> font;
    std::unique_ptr<GlyphAtlas> atlas;
    // What BakeAhead bakes: the likely glyphs that the font has.
    std::u32string likelyGlyphs;
    ShaderProgram program;
    GLuint texture = 0;
    uint32_t uploadedVersion = 0;
    int uploadedSize = 0;
};

}  // namespace Renderer

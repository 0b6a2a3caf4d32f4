/*
 * Checks compacted shader text twice: a small sample is compared with its full expected result,
 * and the renderer's own sources are checked for the properties that each of them must have.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "renderer/compact_shader.h"
#include "renderer/shader_sources.h"

namespace {

// Holds a comment on its own line, one after code, an indented line with spaces at its end, and a
// single slash that must stay.
constexpr std::string_view kSource = R"(#version 300 es
// A whole line of comment.
uniform vec4 uColor;    // an aligned note after code

    out vec4 outColor;  
void main() {
    outColor = uColor / 2.0;  // a division is not a comment
})";

TEST(CompactShaderTest, DropsCommentsAndIndentationAndKeepsEveryLine) {
    const std::string_view compact = Renderer::compactShader<kSource>.data();
    // The comment line turns into an empty line instead of vanishing, so line numbers still match
    // the source.
    EXPECT_EQ(compact,
              "#version 300 es\n"
              "\n"
              "uniform vec4 uColor;\n"
              "\n"
              "out vec4 outColor;\n"
              "void main() {\n"
              "outColor = uColor / 2.0;\n"
              "}");
}

// What the renderer compiles: the version line first (GLSL wants nothing before it) and no
// comment or indentation left.
TEST(CompactShaderTest, TheRenderersSourcesStartWithTheirVersionAndHoldNoComment) {
    namespace S = Renderer::ShaderSources;
    for (const char* source :
         {S::LitVertex, S::LitFragment, S::ShadowVertex, S::ShadowFragment, S::ColorVertex, S::ColorFragment,
          S::TextVertex, S::TextFragment, S::BackgroundVertex, S::BackgroundFragment}) {
        const std::string_view text = source;
        EXPECT_TRUE(text.starts_with("#version 300 es\n")) << text;
        EXPECT_EQ(text.find("//"), std::string_view::npos) << text;
        // Finds an indented line; the version check above covers the first line.
        EXPECT_EQ(text.find("\n "), std::string_view::npos) << text;
    }
}

}  // namespace

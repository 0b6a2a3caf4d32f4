#pragma once
// GLSL ES 3.00 sources of the renderer's programs (WebGL 2 accepts the same text).

namespace Renderer::ShaderSources {

// Meshes: flat per-face lighting from one directional light with a sky/ground ambient, the
// material's colour and main texture, soft shadows from the shadow map, linear fog.
extern const char* const LitVertex;
extern const char* const LitFragment;
// Depth only, from the light.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
// Vertex colour times texture: trails, particles, sprites, interface images.
extern const char* const ColorVertex;
extern const char* const ColorFragment;
// Signed-distance text with an outline.
extern const char* const TextVertex;
extern const char* const TextFragment;
// The background: a vertical gradient over the whole view.
extern const char* const BackgroundVertex;
extern const char* const BackgroundFragment;

}  // namespace Renderer::ShaderSources

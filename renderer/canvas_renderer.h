#pragma once
// Draws the overlay canvases over the view: every active image and text label below a root
// canvas, parents before children and siblings in order, so later elements cover earlier ones.

#include "engine/math_types.h"
#include "renderer/look.h"
#include "renderer/shader_program.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Renderer {

class StreamBuffer;
class TextRenderer;
class TextureCache;

class CanvasRenderer {
public:
    CanvasRenderer(TextRenderer& text, TextureCache& textures, StreamBuffer& buffer);

    // Expects blending on and depth testing off.
    void Draw(const Engine::Scene& scene, const Look& look);

private:
    void DrawNode(const Engine::Transform& node, const Look& look);

    TextRenderer& text;
    TextureCache& textures;
    StreamBuffer& buffer;
    ShaderProgram program;
    Engine::Mat4 screenToClip{1};
};

}  // namespace Renderer

#pragma once
// Draws the overlay canvases over the view: every active image and text label below a root
// canvas, parents before children and siblings in order, so later elements cover earlier ones.
// A node with a RectMask clips itself and everything below it to its screen rectangle.

#include <optional>

#include "engine/math_types.h"
#include "engine/rect.h"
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
    // Sets the scissor to the current clip, or turns it off without one.
    void ApplyClip() const;

    TextRenderer& text;
    TextureCache& textures;
    StreamBuffer& buffer;
    ShaderProgram program;
    Engine::Mat4 screenToClip{1};
    // In screen pixels; the intersection of every mask above the node being drawn.
    std::optional<Engine::Rect> clip;
};

}  // namespace Renderer

#pragma once
// Draws an engine scene through a camera with OpenGL ES 3.0 (WebGL 2): the background gradient,
// lit and shadowed meshes, sprites, trails, particles, and the overlay canvases on top.
// It knows the engine's render and interface data only, never a game type.

#include <filesystem>
#include <memory>

#include "renderer/look.h"

namespace Engine {
class Scene;
class Camera;
}  // namespace Engine

namespace Renderer {

class SceneRenderer {
public:
    // Needs a current GL context. Texts are drawn with the font in `fontFile`; if it cannot be
    // read, the log says so and texts are left out.
    explicit SceneRenderer(const std::filesystem::path& fontFile);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    const Look& GetLook() const;
    void SetLook(const Look& look);

    // Draws into the bound framebuffer, `width` × `height` pixels. Raises the camera's
    // PreRender before and PostRender after.
    void Render(const Engine::Scene& scene, Engine::Camera& camera, int width, int height);

    // Prepares one more thing that a later frame would otherwise make the first time it needs
    // it (a glyph of a text not shown yet); false once nothing is left. Costs a few milliseconds
    // on a slow phone, so a frontend calls it once a frame after the first.
    bool PrepareAhead();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Renderer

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

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Renderer

#pragma once
// The renderer as the game looks: the host's font for texts and the scene settings' background
// gradient, for the frontends that draw.

#include <memory>

#include "app/host.h"
#include "renderer/look.h"
#include "renderer/scene_renderer.h"

namespace Frontends {

// The scene settings' look, for a renderer made before the host had read them.
inline void SetGameLook(Renderer::SceneRenderer& renderer, const App::Host& host) {
    const Settings::SceneSettings& scene = host.Game().Content().scene;
    Renderer::Look look;
    look.background = Renderer::BackgroundGradient{scene.backgroundTopColor, scene.backgroundBottomColor};
    renderer.SetLook(look);
}

inline std::unique_ptr<Renderer::SceneRenderer> OpenGameRenderer(const App::Host& host) {
    auto renderer = std::make_unique<Renderer::SceneRenderer>(host.FontFile());
    SetGameLook(*renderer, host);
    return renderer;
}

}  // namespace Frontends

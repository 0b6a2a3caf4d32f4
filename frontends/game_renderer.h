#pragma once
// The renderer as the game looks: the host's font for texts and the scene settings' background
// gradient, for the frontends that draw.

#include <memory>

#include "app/host.h"
#include "renderer/look.h"
#include "renderer/scene_renderer.h"

namespace Frontends {

inline std::unique_ptr<Renderer::SceneRenderer> OpenGameRenderer(const App::Host& host) {
    auto renderer = std::make_unique<Renderer::SceneRenderer>(host.FontFile());
    const Settings::SceneSettings& scene = host.Game().Content().scene;
    Renderer::Look look;
    look.background = Renderer::BackgroundGradient{scene.backgroundTopColor, scene.backgroundBottomColor};
    renderer->SetLook(look);
    return renderer;
}

}  // namespace Frontends

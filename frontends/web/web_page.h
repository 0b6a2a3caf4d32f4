#pragma once
// The game in the page: a WebGL 2 canvas over the whole page, the browser's animation frames as
// the frame loop, pointer input from the page, the store in local storage, the screen kept awake
// where the browser allows, a short vibration when a cube falls where the device can vibrate, a
// pause while the page is hidden, and a read-only state hook for tests (window.edgefall.state(),
// in index.html).

#include <memory>
#include <string>

#include "app/host.h"
#include "renderer/scene_renderer.h"

namespace Web {

// Makes the canvas's WebGL 2 context current; false, with the reason in the log, when the browser
// cannot give one.
bool MakeWebGlContext();
// The store in local storage, sound through Web Audio and vibration where the device has it.
App::HostServices PageServices();
// The canvas in device pixels, and its density.
App::HostScreen PageScreen();
// Hands the host and the renderer that draws it to the page's animation frames; it plays until
// the page closes.
void RunPage(std::unique_ptr<App::Host> host, std::unique_ptr<Renderer::SceneRenderer> renderer);
// Puts the text over the whole page, where the game would be: for a game that cannot start.
void ShowPageMessage(const std::string& text);

}  // namespace Web

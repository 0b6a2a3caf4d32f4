// The web frontend: the game in a browser page (web_page.h), its content downloaded by the page and
// read from memory as /content (page_content.h).

#include <memory>
#include <string>

#include "app/host.h"
#include "engine/log.h"
#include "frontends/game_renderer.h"
#include "frontends/web/page_content.h"
#include "frontends/web/web_page.h"

int main() {
    if (!Web::MakeWebGlContext()) {
        Web::ShowPageMessage(
            "Edgefall needs WebGL 2, which this browser has turned off or cannot give the page. "
            "A current Chrome, Firefox, Safari or Edge runs it.");
        return 1;
    }
    std::string error;
    if (!Web::InstallPageContent(error)) {
        Engine::Log::Error("The game's content cannot be loaded: " + error);
        Web::ShowPageMessage("Edgefall cannot start: its content cannot be loaded.\n\n" + error);
        return 1;
    }
    App::HostOptions options;
    options.contentDir = "/content";
    options.screen = Web::PageScreen();
    // Made before the content is read: its shaders then compile in the browser's GPU process while
    // this thread reads the settings and builds the scene, where otherwise the first frame would
    // wait for them.
    auto renderer = std::make_unique<Renderer::SceneRenderer>(App::Host::FontFileIn(options.contentDir));
    std::unique_ptr<App::Host> host = App::Host::Start(Web::PageServices(), options, error);
    if (!host) {
        Engine::Log::Error("The game's content cannot be loaded: " + error);
        Web::ShowPageMessage("Edgefall cannot start: its content cannot be loaded.\n\n" + error);
        return 1;
    }
    Frontends::SetGameLook(*renderer, *host);
    Web::RunPage(std::move(host), std::move(renderer));
    return 0;
}

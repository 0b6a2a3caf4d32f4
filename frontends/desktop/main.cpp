// The desktop frontend: an SDL window with an OpenGL ES 3.0 context, the frame loop, pointer
// input, the store in the user's data folder, and screenshots without a display.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/file_prefs_store.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "frontends/demo/demo_scene.h"
#include "frontends/desktop/desktop_options.h"
#include "frontends/desktop/desktop_window.h"
#include "frontends/desktop/png_file.h"
#include "renderer/framebuffer_capture.h"
#include "renderer/gl.h"
#include "renderer/scene_renderer.h"

namespace {

// Screenshots step the game by this much per frame, so a capture after N frames always shows
// the same moment.
constexpr float kFixedDelta = 1.0f / 60.0f;
// A stall (a dragged window, a breakpoint) must not turn into one giant step.
constexpr float kLongestDelta = 0.1f;

std::filesystem::path DefaultDataDir() {
    char* path = SDL_GetPrefPath("", "edgefall");
    if (!path) return std::filesystem::current_path();
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

void DrawFrame(Engine::Scene& scene, Renderer::SceneRenderer& renderer, Engine::Int2 size) {
    if (Engine::Camera* camera = scene.FindObjectOfType<Engine::Camera>()) {
        renderer.Render(scene, *camera, size.x, size.y);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const Desktop::ParsedOptions parsed = Desktop::ParseDesktopOptions(args);
    if (parsed.help) {
        std::cout << Desktop::DesktopUsage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "edgefall: " << parsed.error << '\n' << Desktop::DesktopUsage();
        return 2;
    }
    const Desktop::DesktopOptions& options = *parsed.options;
    const bool capturing = options.screenshot.has_value();
    // A screenshot needs no display; a driver chosen in the environment still wins.
    if (capturing && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    auto window = Desktop::DesktopWindow::Open("Edgefall", options.width, options.height);
    if (!window) return 1;

    const std::filesystem::path content = options.contentDir.empty() ? std::filesystem::path(EDGEFALL_CONTENT_DIR) : options.contentDir;
    const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    Engine::PrefsStore::SetCurrent(std::make_unique<Engine::FilePrefsStore>(dataDir / "prefs.json"));

    Engine::Int2 size = window->DrawableSize();
    Engine::Screen::SetSize(size.x, size.y);
    Engine::Screen::SetDpi(window->Dpi());

    Renderer::SceneRenderer renderer(content / "fonts" / "DejaVuSans-Bold.ttf");
    auto scene = std::make_unique<Engine::Scene>();
    Demo::BuildDemoScene(*scene);

    int exitCode = 0;
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 1;; ++frame) {
        const Desktop::WindowEvents events = window->Poll();
        if (events.quit || Engine::Application::QuitRequested()) break;
        if (events.focused) {
            scene->NotifyApplicationPause(!*events.focused);
            if (!*events.focused) Engine::PrefsStore::Current().Save();
        }

        const uint64_t now = SDL_GetPerformanceCounter();
        const float measured = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        const float delta = capturing ? kFixedDelta : std::min(measured, kLongestDelta);

        size = window->DrawableSize();
        Engine::Screen::SetSize(size.x, size.y);
        scene->Tick(delta);
        DrawFrame(*scene, renderer, size);

        if (capturing && frame >= options.frames) {
            std::vector<uint8_t> pixels = Renderer::ReadFramebuffer(size.x, size.y);
            // The screen is opaque whatever the surface keeps in its alpha channel.
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
            exitCode = Desktop::WritePng(*options.screenshot, size.x, size.y, pixels) ? 0 : 1;
            break;
        }
        window->Swap();

        const int target = Engine::Application::TargetFrameRate();
        if (!capturing && target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            const double wait = 1.0 / target - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    Engine::PrefsStore::Current().Save();
    return exitCode;
}

// The desktop frontend: an SDL window with an OpenGL ES 3.0 context, the frame loop, pointer
// input (and the arrow keys and W, A, S, D as swipes through the same input path; Z or Backspace
// undoes, R restarts), the store and the analytics record in the user's data folder, and
// screenshots without a display; or, with --edit, the level editor in the same window.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/frame_pacer.h"
#include "app/game_scene.h"
#include "app/pointer_swipe.h"
#include "engine/analytics_file.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/event_analytics.h"
#include "engine/file_event_analytics.h"
#include "engine/file_prefs_store.h"
#include "engine/file_progression_analytics.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/progression_analytics.h"
#include "engine/screen.h"
#include "frontends/desktop/desktop_editor.h"
#include "frontends/desktop/desktop_options.h"
#include "frontends/desktop/desktop_window.h"
#include "frontends/desktop/frame_stats.h"
#include "frontends/desktop/png_file.h"
#include "frontends/desktop/sdl_audio.h"
#include "renderer/framebuffer_capture.h"
#include "renderer/gl.h"
#include "renderer/scene_renderer.h"
#include "settings/game_settings.h"

namespace {

// Screenshots step the game by this much per frame, so a capture after N frames always shows
// the same moment.
constexpr float kFixedDelta = 1.0f / 60.0f;
// A stall (a dragged window, a breakpoint) must not turn into one giant step.
constexpr float kLongestDelta = 0.1f;

std::filesystem::path DataDir(const Desktop::DesktopOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::filesystem::path dir = Desktop::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return dir.empty() ? std::filesystem::current_path() / "edgefall-data" : dir;
}

void InstallServices(const std::filesystem::path& dataDir) {
    Engine::PrefsStore::SetCurrent(std::make_unique<Engine::FilePrefsStore>(dataDir / "prefs.json"));
    const std::filesystem::path analytics = dataDir / Engine::AnalyticsFile::FileName;
    Engine::ProgressionAnalytics::SetCurrent(std::make_unique<Engine::FileProgressionAnalytics>(analytics));
    Engine::EventAnalytics::SetCurrent(std::make_unique<Engine::FileEventAnalytics>(analytics));
}

Renderer::Look LookOf(const App::SceneSettings& scene) {
    Renderer::Look look;
    look.background = Renderer::BackgroundGradient{scene.backgroundTopColor, scene.backgroundBottomColor};
    return look;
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
    // A screenshot needs no display and no sound card; a driver chosen in the environment still wins.
    if (capturing && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (capturing && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");

    auto window = Desktop::DesktopWindow::Open(options.editFile ? "Edgefall level editor" : "Edgefall", options.width,
                                               options.height);
    if (!window) return 1;
    // The editor comes before the player's store and analytics record are opened: it never
    // touches them, and its play-tests keep their own.
    if (options.editFile) {
        Engine::Screen::SetDpi(window->Dpi());
        return Desktop::RunDesktopEditor(options, *window);
    }

    const std::filesystem::path content = options.contentDir.empty() ? std::filesystem::path(EDGEFALL_CONTENT_DIR) : options.contentDir;
    InstallServices(DataDir(options));
    if (options.resetProgress) Settings::GameSettings::DeleteAllPrefs();

    Engine::Int2 size = window->DrawableSize();
    Engine::Screen::SetSize(size.x, size.y);
    Engine::Screen::SetDpi(window->Dpi());

    std::string error;
    std::unique_ptr<App::GameScene> game = App::GameScene::Load(content, {}, error);
    if (!game) {
        std::cerr << "edgefall: the content cannot be loaded: " << error << '\n';
        return 2;
    }
    Renderer::SceneRenderer renderer(content / "fonts" / "DejaVuSans-Bold.ttf");
    renderer.SetLook(LookOf(game->Content().scene));
    Engine::Audio::LoadMuted();
    if (auto audio = Desktop::SdlAudio::Open()) Engine::Audio::SetBackend(std::move(audio));

    std::deque<char> keySwipes;
    App::PointerSwipe swipe;
    Desktop::FrameStats frameStats;
    // Draws only frames whose picture may have changed; screenshots and frame statistics draw all.
    App::FramePacer pacer;
    int exitCode = 0;
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 1;; ++frame) {
        Desktop::WindowEvents events = window->Poll();
        if (events.quit || Engine::Application::QuitRequested()) break;
        if (events.focused) {
            pacer.Redraw();
            game->Scene().NotifyApplicationPause(!*events.focused);
            if (!*events.focused) Engine::PrefsStore::Current().Save();
        }
        keySwipes.insert(keySwipes.end(), events.swipes.begin(), events.swipes.end());
        // Z, Backspace and R ask what the undo and restart buttons ask.
        for (const Desktop::KeyAction action : events.actions) {
            if (action == Desktop::KeyAction::Undo) {
                game->Comforts().Undo();
            } else {
                game->Comforts().Restart();
            }
        }
        if (!swipe.Active() && !keySwipes.empty() && !window->PointerDown()) {
            swipe.Begin(*App::PointerSwipe::DirectionOf(keySwipes.front()));
            keySwipes.pop_front();
        }
        swipe.Feed();

        const uint64_t now = SDL_GetPerformanceCounter();
        const float measured = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        const float delta = capturing ? kFixedDelta : std::min(measured, kLongestDelta);

        size = window->DrawableSize();
        Engine::Screen::SetSize(size.x, size.y);
        game->Tick(delta);
        const bool draw = pacer.ShouldDraw() || capturing || options.frameStats;
        if (draw) renderer.Render(game->Scene(), game->Camera(), size.x, size.y);
        if (options.frameStats) {
            glFinish();
            frameStats.Add(static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond);
        }

        if (capturing && frame >= options.frames) {
            std::vector<uint8_t> pixels = Renderer::ReadFramebuffer(size.x, size.y);
            // The screen is opaque whatever the surface keeps in its alpha channel.
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
            exitCode = Desktop::WritePng(*options.screenshot, size.x, size.y, pixels) ? 0 : 1;
            break;
        }
        if (draw) window->Swap();

        const int target = Engine::Application::TargetFrameRate();
        if (!capturing && target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            const double wait = 1.0 / target - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    if (options.frameStats) std::cout << "edgefall: " << frameStats.Summary() << '\n';
    Engine::PrefsStore::Current().Save();
    game.reset();
    // The device closes before the window shuts SDL down.
    Engine::Audio::SetBackend(nullptr);
    return exitCode;
}

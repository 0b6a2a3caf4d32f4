#include "frontends/desktop/desktop_game.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_pacer.h"
#include "app/host.h"
#include "app/pointer_swipe.h"
#include "app/sound_synth.h"
#include "engine/analytics_file.h"
#include "engine/application.h"
#include "engine/file_event_analytics.h"
#include "engine/file_prefs_store.h"
#include "engine/file_progression_analytics.h"
#include "frontends/desktop/desktop_window.h"
#include "frontends/desktop/frame_stats.h"
#include "frontends/desktop/png_file.h"
#include "frontends/desktop/sdl_audio.h"
#include "frontends/game_renderer.h"
#include "game/sound_setting.h"
#include "renderer/framebuffer_capture.h"
#include "renderer/gl.h"

namespace Desktop {
namespace {

// Screenshots step the game by this much per frame, so a capture after N frames always shows
// the same moment.
constexpr float kFixedDelta = 1.0f / 60.0f;
// A stall (a dragged window, a breakpoint) must not turn into one giant step.
constexpr float kLongestDelta = 0.1f;

// Empty when neither the options nor the environment name one.
std::filesystem::path DataDir(const DesktopOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// The store and the analytics record in the player's data folder, and sound where a device opens.
App::HostServices DesktopServices(const std::filesystem::path& dataDir) {
    App::HostServices services;
    services.store = std::make_unique<Engine::FilePrefsStore>(dataDir / "prefs.json");
    const std::filesystem::path analytics = dataDir / Engine::AnalyticsFile::FileName;
    services.progression = std::make_unique<Engine::FileProgressionAnalytics>(analytics);
    services.events = std::make_unique<Engine::FileEventAnalytics>(analytics);
    services.audio = SdlAudio::Open(App::SoundSynth::Bank(), Game::SoundSetting::Toggle);
    return services;
}

}  // namespace

int RunDesktopGame(const DesktopOptions& options) {
    const std::filesystem::path dataDir = DataDir(options);
    if (dataDir.empty()) {
        std::cerr << "edgefall: neither HOME nor XDG_DATA_HOME is set, so there is no folder to keep the progress in; "
                     "name one with --data-dir DIR\n";
        return 2;
    }
    const bool capturing = options.screenshot.has_value();
    auto opened = DesktopWindow::Open("Edgefall", options.width, options.height, !options.sizeGiven && !capturing);
    if (!opened) return 1;
    DesktopWindow& window = *opened;
    App::HostOptions hostOptions;
    hostOptions.contentDir = options.contentDir.empty() ? EDGEFALL_CONTENT_DIR : options.contentDir;
    hostOptions.resetProgress = options.resetProgress;
    hostOptions.screen = {window.DrawableSize(), window.Dpi(), window.PixelsPerPoint(), {}};
    std::string error;
    std::unique_ptr<App::Host> host = App::Host::Start(DesktopServices(dataDir), hostOptions, error);
    if (!host) {
        std::cerr << "edgefall: the content cannot be loaded: " << error << '\n';
        // A player who started the game from a menu sees no terminal; a capture runs unattended.
        if (!capturing) {
            const std::string message = "The game's content cannot be loaded:\n\n" + error;
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Edgefall cannot start", message.c_str(), nullptr);
        }
        return 2;
    }
    App::GameScene& game = host->Game();
    std::unique_ptr<Renderer::SceneRenderer> renderer = Frontends::OpenGameRenderer(*host);

    std::deque<char> keySwipes(options.swipes.begin(), options.swipes.end());
    App::PointerSwipe swipe;
    FrameStats frameStats;
    // Draws only frames whose picture may have changed; screenshots and frame statistics draw all.
    App::FramePacer pacer;
    int exitCode = 0;
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 1;; ++frame) {
        WindowEvents events = window.Poll();
        if (events.quit || Engine::Application::QuitRequested()) break;
        if (events.focused) {
            pacer.Redraw();
            host->Pause(!*events.focused);
        }
        keySwipes.insert(keySwipes.end(), events.swipes.begin(), events.swipes.end());
        // Z, Backspace, R and H ask what the undo, restart and hint buttons ask.
        for (const KeyAction action : events.actions) {
            switch (action) {
            case KeyAction::Undo: game.Comforts().Undo(); break;
            case KeyAction::Restart: game.Comforts().Restart(); break;
            case KeyAction::Hint: game.Comforts().AskHint(); break;
            }
        }
        // A key's swipe waits until a level is being played and its block stands still.
        const Game::LevelController* level = game.Manager().IsPlaying() ? game.Manager().Level() : nullptr;
        const bool atRest = level && !level->MovementRules().IsMoving(level->PlayerBlock());
        if (!swipe.Active() && !keySwipes.empty() && !window.PointerDown() && atRest) {
            swipe.Begin(*App::PointerSwipe::DirectionOf(keySwipes.front()));
            keySwipes.pop_front();
        }
        swipe.Feed();

        const uint64_t now = SDL_GetPerformanceCounter();
        const float measured = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        const float delta = capturing ? kFixedDelta : std::min(measured, kLongestDelta);

        const Engine::Int2 size = window.DrawableSize();
        host->Frame(delta, {size, hostOptions.screen.dpi, window.PixelsPerPoint(), {}});
        const bool draw = pacer.ShouldDraw() || capturing || options.frameStats;
        if (draw) renderer->Render(game.Scene(), game.Camera(), size.x, size.y);
        if (options.frameStats) {
            glFinish();
            frameStats.Add(static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond);
        }

        if (capturing && frame >= options.frames) {
            std::vector<uint8_t> pixels = Renderer::ReadFramebuffer(size.x, size.y);
            // The screen is opaque whatever the surface keeps in its alpha channel.
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
            exitCode = WritePng(*options.screenshot, size.x, size.y, pixels) ? 0 : 1;
            break;
        }
        if (draw) window.Swap();

        const int target = Engine::Application::TargetFrameRate();
        if (!capturing && target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            const double wait = 1.0 / target - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    if (options.frameStats) std::cout << "edgefall: " << frameStats.Summary() << '\n';
    // The sound device closes before the window shuts SDL down.
    host.reset();
    return exitCode;
}

}  // namespace Desktop

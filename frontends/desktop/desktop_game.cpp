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
#include "app/sound_synth.h"
#include "engine/analytics_file.h"
#include "engine/application.h"
#include "engine/file_prefs_store.h"
#include "engine/play_data_analytics.h"
#include "frontends/desktop/desktop_window.h"
#include "frontends/desktop/frame_stats.h"
#include "frontends/desktop/png_file.h"
#include "frontends/desktop/sdl_audio.h"
#include "frontends/game_renderer.h"
#include "frontends/native/http_outbox.h"
#include "renderer/framebuffer_capture.h"
#include "renderer/gl.h"
#include "rules/swipe.h"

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

// The store and the analytics record in the player's data folder, sound where a device opens, and
// the system clipboard.
App::HostServices DesktopServices(const std::filesystem::path& dataDir) {
    App::HostServices services;
    services.store = std::make_unique<Engine::FilePrefsStore>(dataDir / "prefs.json");
    const std::filesystem::path analytics = dataDir / Engine::AnalyticsFile::FileName;
    services.progression = std::make_unique<Engine::PlayDataProgressionAnalytics>();
    services.events = std::make_unique<Engine::PlayDataEventAnalytics>();
    services.playData = std::make_unique<Engine::PlayData>(
        "desktop", Engine::AnalyticsFile::Writer(analytics),
        std::make_unique<Native::HttpOutbox>(dataDir / Native::OutboxFile::FileName));
    services.audio = SdlAudio::Open(App::SoundSynth::Bank());
    // The system clipboard: the player copies a progress code on one machine and pastes it here.
    services.clipboard = {[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                          [](const Engine::Clipboard::Received& received) {
                              char* text = SDL_GetClipboardText();
                              const std::string pasted = text ? text : "";
                              SDL_free(text);
                              received(pasted);
                          }};
    return services;
}

// Starts the game on the window's screen; null, after telling the player why, when its content
// cannot be loaded.
std::unique_ptr<App::Host> StartHost(const DesktopOptions& options, const std::filesystem::path& dataDir,
                                     const DesktopWindow& window) {
    App::HostOptions hostOptions;
    hostOptions.contentDir = options.contentDir.empty() ? EDGEFALL_CONTENT_DIR : options.contentDir;
    hostOptions.resetProgress = options.resetProgress;
    hostOptions.screen = {window.DrawableSize(), window.Dpi(), window.PixelsPerPoint(), {}};
    std::string error;
    std::unique_ptr<App::Host> host = App::Host::Start(DesktopServices(dataDir), hostOptions, error);
    if (host) return host;
    std::cerr << "edgefall: the content cannot be loaded: " << error << '\n';
    // A player who started the game from a menu sees no terminal; a capture runs unattended.
    if (!options.screenshot) {
        const std::string message = "The game's content cannot be loaded:\n\n" + error;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Edgefall cannot start", message.c_str(), nullptr);
    }
    return nullptr;
}

// Seconds on SDL's performance counter.
class FrameClock {
public:
    // The seconds since the last call (or since the clock was made).
    double Lap() {
        const uint64_t now = SDL_GetPerformanceCounter();
        const double seconds = Since(last);
        last = now;
        return seconds;
    }
    // The seconds since the last lap.
    double SinceLap() const { return Since(last); }
    // Sleeps out what is left of a frame at the target rate, if anything.
    void WaitOutFrame(int targetFrameRate) const {
        if (targetFrameRate <= 0) return;
        const double wait = 1.0 / targetFrameRate - SinceLap();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }

private:
    static double Since(uint64_t then) {
        return static_cast<double>(SDL_GetPerformanceCounter() - then) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    uint64_t last = SDL_GetPerformanceCounter();
};

// The window's picture as a PNG file; whether it was written.
bool Capture(const std::filesystem::path& file, Engine::Int2 size) {
    std::vector<uint8_t> pixels = Renderer::ReadFramebuffer(size.x, size.y);
    // The screen is opaque whatever the surface keeps in its alpha channel.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(file, size.x, size.y, pixels);
}

// The frame loop, until the player quits or the screenshot is taken; the exit code.
int Play(const DesktopOptions& options, DesktopWindow& window, App::Host& host) {
    const bool capturing = options.screenshot.has_value();
    App::GameScene& game = host.Game();
    std::unique_ptr<Renderer::SceneRenderer> renderer = Frontends::OpenGameRenderer(host);
    // The scripted swipes of a capture, each given when the last one has been played.
    std::deque<char> scripted(options.swipes.begin(), options.swipes.end());
    FrameStats frameStats;
    // Draws only frames whose picture may have changed; screenshots and frame statistics draw all.
    App::FramePacer pacer;
    FrameClock clock;
    const float dpi = window.Dpi();
    int exitCode = 0;
    const WindowInput input = WindowInput::To(host.Commands());
    for (int frame = 1;; ++frame) {
        const WindowEvents events = window.Poll(input);
        if (events.quit || Engine::Application::QuitRequested()) break;
        if (events.focused) {
            pacer.Redraw();
            host.Pause(!*events.focused);
        }
        if (!scripted.empty() && host.Commands().Ready()) {
            host.Commands().Swipe(*Rules::SwipeFromLetter(scripted.front()));
            scripted.pop_front();
        }

        const float measured = static_cast<float>(clock.Lap());
        const Engine::Int2 size = window.DrawableSize();
        host.Frame(capturing ? kFixedDelta : std::min(measured, kLongestDelta),
                   {size, dpi, window.PixelsPerPoint(), {}});
        const bool draw = pacer.ShouldDraw() || capturing || options.frameStats;
        if (draw) renderer->Render(game.Scene(), game.Camera(), size.x, size.y);
        if (options.frameStats) {
            glFinish();
            frameStats.Add(clock.SinceLap());
        }
        if (capturing && frame >= options.frames) {
            exitCode = Capture(*options.screenshot, size) ? 0 : 1;
            break;
        }
        if (draw) window.Swap();
        if (!capturing) clock.WaitOutFrame(Engine::Application::TargetFrameRate());
    }
    if (options.frameStats) std::cout << "edgefall: " << frameStats.Summary() << '\n';
    return exitCode;
}

}  // namespace

int RunDesktopGame(const DesktopOptions& options) {
    const std::filesystem::path dataDir = DataDir(options);
    if (dataDir.empty()) {
        std::cerr << "edgefall: neither HOME nor XDG_DATA_HOME is set, so there is no folder to keep the progress in; "
                     "name one with --data-dir DIR\n";
        return 2;
    }
    auto window = DesktopWindow::Open("Edgefall", options.width, options.height,
                                      !options.sizeGiven && !options.screenshot.has_value());
    if (!window) return 1;
    std::unique_ptr<App::Host> host = StartHost(options, dataDir, *window);
    if (!host) return 2;
    const int exitCode = Play(options, *window, *host);
    // The sound device closes before the window shuts SDL down.
    host.reset();
    return exitCode;
}

}  // namespace Desktop

#pragma once
// What every frontend drives, and all it drives: it hands the host the services only it can make
// (where the store and the analytics record live, the sound device, the vibration motor, the
// clipboard) and the screen, then gives the player's commands and pointer samples to Commands()
// as they come, calls Frame once per frame with the time that passed, Pause when the player
// leaves and comes back, and shuts the host down before it closes its window. For its life the
// host owns the game scene and the process-wide services; when it shuts down, the store is saved,
// the game ends and every service is reset, the sound device first.

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_scene.h"
#include "app/player_commands.h"
#include "engine/audio_backend.h"
#include "engine/clipboard.h"
#include "engine/event_analytics.h"
#include "engine/haptics.h"
#include "engine/math_types.h"
#include "engine/play_data.h"
#include "engine/prefs_store.h"
#include "engine/progression_analytics.h"
#include "engine/screen.h"

namespace App {

// What only a frontend can make. Null or empty ones are left at the defaults: an in-memory store,
// analytics that record nothing, no sound, no vibration, no clipboard.
struct HostServices {
    std::unique_ptr<Engine::PrefsStore> store;
    std::unique_ptr<Engine::ProgressionAnalytics> progression;
    std::unique_ptr<Engine::EventAnalytics> events;
    // What both services' reports go to, when they are the play data services.
    std::unique_ptr<Engine::PlayData> playData;
    std::unique_ptr<Engine::AudioBackend> audio;
    Engine::Haptics::Backend haptics;
    Engine::Clipboard::Backend clipboard;
};

// The drawable surface, in pixels, its density, the pixels per point in which the platform sizes
// its controls, and the edges a notch or a system bar covers.
struct HostScreen {
    Engine::Int2 size;
    float dpi = 0;
    float pixelsPerPoint = 1;
    Engine::Insets safeInsets;
};

struct HostOptions {
    std::filesystem::path contentDir;
    // Replaces the content's level list when given.
    std::filesystem::path levelsFile;
    // Deletes the saved level and the best results before the game is built; the player's
    // settings stay.
    bool resetProgress = false;
    HostScreen screen;
};

class Host {
public:
    // Installs the services and builds the game from the content; null, with the message in
    // `error`, when the content cannot be loaded (the services are reset again).
    static std::unique_ptr<Host> Start(HostServices services, const HostOptions& options, std::string& error);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    // Shuts down, unless that was done.
    ~Host();

    // Measures the screen, starts a waiting swipe whose turn it is, then steps the game by
    // deltaTime seconds.
    void Frame(float deltaTime, const HostScreen& screen);
    // The player left (the window lost focus, the page was hidden) or came back. Leaving saves
    // the store and sends what waits of play data, since a phone may end a hidden page without
    // warning.
    void Pause(bool paused);
    // The page is closing, and no Shutdown will follow: the level being played is reported as
    // left (once), and the report goes out with what else waits.
    void Closing();
    // Saves the store, ends the game and resets every service; false, with the reason in the
    // log, when the store could not be saved, so the progress of this run is lost. Nothing but
    // the destructor may follow it.
    bool Shutdown();

    GameScene& Game() const { return *game; }
    // Where every key, button and pointer sample of the player goes in.
    PlayerCommands& Commands() const { return *commands; }
    // The font the renderer draws the game's texts with; the static form serves a renderer made
    // before the host.
    std::filesystem::path FontFile() const { return FontFileIn(contentDir); }
    static std::filesystem::path FontFileIn(const std::filesystem::path& contentDir) {
        return contentDir / "fonts" / "DejaVuSans-Bold.ttf";
    }

private:
    explicit Host(std::filesystem::path contentDir) : contentDir(std::move(contentDir)) {}

    std::filesystem::path contentDir;
    std::unique_ptr<GameScene> game;
    // Follows the game, so it goes first.
    std::unique_ptr<PlayerCommands> commands;
    bool shutDown = false;
};

}  // namespace App

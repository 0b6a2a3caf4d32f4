#include "app/host.h"

#include <utility>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/screen.h"
#include "game/game_manager.h"
#include "game/sound_setting.h"

namespace App {
namespace {

void Measure(const HostScreen& screen) {
    Engine::Screen::SetSize(screen.size.x, screen.size.y);
    Engine::Screen::SetDpi(screen.dpi);
    Engine::Screen::SetPixelsPerPoint(screen.pixelsPerPoint);
    Engine::Screen::SetSafeInsets(screen.safeInsets);
}

}  // namespace

std::unique_ptr<Host> Host::Start(HostServices services, const HostOptions& options, std::string& error) {
    std::unique_ptr<Host> host(new Host(options.contentDir));
    Engine::PrefsStore::SetProgressKeys(Game::GameManager::ProgressKeys());
    Engine::PrefsStore::SetCurrent(std::move(services.store));
    Engine::ProgressionAnalytics::SetCurrent(std::move(services.progression));
    Engine::EventAnalytics::SetCurrent(std::move(services.events));
    Engine::PlayData::SetCurrent(std::move(services.playData));
    if (options.resetProgress) Game::GameManager::DeleteProgress();
    // The player's mute setting is read before the device hears its first request.
    Game::SoundSetting::Load();
    Engine::Audio::SetBackend(std::move(services.audio));
    Engine::Haptics::SetBackend(std::move(services.haptics));
    Engine::Clipboard::SetBackend(std::move(services.clipboard));
    // The camera frames the first board for the screen the game is built on.
    Measure(options.screen);
    host->game = GameScene::Load(options.contentDir, options.levelsFile, error);
    if (!host->game) return nullptr;
    host->commands = std::make_unique<PlayerCommands>(*host->game);
    return host;
}

Host::~Host() {
    if (!shutDown) Shutdown();
}

bool Host::Shutdown() {
    shutDown = true;
    // Nothing was played when the game could not be built, so the store has nothing to keep.
    const bool saved = !game || Engine::PrefsStore::Current().Save();
    commands.reset();
    game.reset();
    Engine::Platform::Reset();
    return saved;
}

void Host::Frame(float deltaTime, const HostScreen& screen) {
    Measure(screen);
    commands->BeforeFrame();
    game->Tick(deltaTime);
}

void Host::Pause(bool paused) {
    game->Scene().NotifyApplicationPause(paused);
    if (!paused) return;
    Engine::PrefsStore::Current().Save();
    Engine::PlayData::Current().SendSoon();
}

void Host::Closing() {
    game->Closing();
    Engine::PlayData::Current().SendSoon();
}

}  // namespace App

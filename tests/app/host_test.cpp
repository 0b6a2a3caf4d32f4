// The host every frontend drives: it installs what the frontend made, measures the screen each
// frame, saves when the player leaves, resets progress but not the player's settings, and leaves
// every service reset when it ends, also when the content cannot be loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host.h"
#include "engine/audio.h"
#include "engine/haptics.h"
#include "engine/screen.h"
#include "tests/common/game_test.h"

namespace Testing {
namespace {

class SilentBackend final : public Engine::AudioBackend {
public:
    void Play(Engine::SoundClip) override {}
    void SetMuted(bool) override {}
};

class HostTest : public GameTest {
protected:
    // Builds a fresh set of services on each call, all tied to this fixture: the store works on
    // the file that StoreOnDisk reads back, and the other two report to members here.
    App::HostServices Services() {
        App::HostServices services;
        services.store = std::make_unique<Engine::FilePrefsStore>(StoreFile());
        auto audio = std::make_unique<SilentBackend>();
        // The raw pointer has to be taken before the move, which leaves `audio` null. The test
        // only compares its address with the installed backend.
        backend = audio.get();
        services.audio = std::move(audio);
        // The callback captures the fixture, so the host must end before the fixture does; each
        // test keeps its host in a local variable.
        services.haptics = [this](int32_t milliseconds) { vibrated += milliseconds; };
        return services;
    }
    App::HostOptions Options(const fs::path& content = ShippedContent()) const {
        App::HostOptions options;
        options.contentDir = content;
        options.screen = {{720, 1280}, 320, 1, {}};
        return options;
    }

    SilentBackend* backend = nullptr;
    int vibrated = 0;
};

TEST_F(HostTest, InstallsTheServicesMeasuresEachFrameSavesOnPauseAndResetsAtTheEnd) {
    std::string error;
    std::unique_ptr<App::Host> host = App::Host::Start(Services(), Options(), error);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(Engine::Audio::Backend(), backend);
    Engine::Haptics::Vibrate(5);
    EXPECT_EQ(vibrated, 5);
    EXPECT_EQ(Engine::Screen::Width(), 720) << "the first board is framed for the frontend's screen";

    // The size and dpi differ from those in Options, so 1920 and 96 below can only have come from
    // a frame, not from the start.
    host->Frame(kFrame, {{1920, 1080}, 96, 1, {}});
    host->Frame(kFrame, {{1920, 1080}, 96, 1, {}});
    EXPECT_EQ(Engine::Screen::Width(), 1920);
    EXPECT_EQ(Engine::Screen::Dpi(), 96);
    ASSERT_TRUE(host->Game().Manager().Level());

    // Until a save this value is only in the store's memory, so finding 7 in the file shows that
    // pausing wrote it.
    Engine::PrefsStore::Current().SetInt("Marker", 7);
    host->Pause(true);
    EXPECT_EQ(StoreOnDisk()["Marker"], 7) << "leaving saves";
    host->Pause(false);
    EXPECT_EQ(host->FontFile(), ShippedContent() / "fonts" / "DejaVuSans-Bold.ttf");

    // A new value after the save on pause: 8 in the file proves that ending the host saves again,
    // where 7 would be left over from the pause.
    Engine::PrefsStore::Current().SetInt("Marker", 8);
    host.reset();
    EXPECT_EQ(StoreOnDisk()["Marker"], 8) << "ending saves";
    EXPECT_EQ(Engine::Audio::Backend(), nullptr);
    EXPECT_FALSE(Engine::Haptics::Available());
    EXPECT_FALSE(Engine::PrefsStore::Current().HasKey("Marker")) << "the store is an empty one in memory again";
    EXPECT_EQ(Engine::Screen::Width(), 1080);
}

TEST_F(HostTest, ResettingProgressDeletesTheLevelAndBestResultsAndKeepsThePlayersSettings) {
    {
        // The inner block ends this store before the host opens its own on the same file.
        Engine::FilePrefsStore store(StoreFile());
        store.SetInt(Game::GameManager::CurrentLevelKey, 5);
        store.SetInt("Best.3", 4);
        store.SetInt("SoundMuted", 1);
        store.SetInt("ReducedMotion", 1);
        store.SetInt("Vibration", 0);
        ASSERT_TRUE(store.Save());
    }
    App::HostOptions options = Options();
    options.resetProgress = true;
    std::string error;
    std::unique_ptr<App::Host> host = App::Host::Start(Services(), options, error);
    ASSERT_TRUE(host) << error;
    // Comparing the whole document catches a leftover progress key as well as a lost setting. The
    // file is read before any frame or pause, so the reset must already have been written by
    // Start.
    EXPECT_EQ(StoreOnDisk(), (nlohmann::json{{"SoundMuted", 1}, {"ReducedMotion", 1}, {"Vibration", 0}}));
    EXPECT_TRUE(Engine::Audio::Muted()) << "the kept mute setting is the one in force";
    host->Frame(kFrame, options.screen);
    host->Frame(kFrame, options.screen);
    EXPECT_EQ(host->Game().Manager().LevelNumber(), 1);
}

TEST_F(HostTest, ContentThatCannotBeLoadedGivesItsMessageAndLeavesNothingInstalled) {
    std::string error;
    EXPECT_FALSE(App::Host::Start(Services(), Options(dir / "no-content"), error));
    // The message has to name the folder that failed, so the player or developer can tell which
    // path was wrong.
    EXPECT_NE(error.find("no-content"), std::string::npos) << error;
    EXPECT_EQ(Engine::Audio::Backend(), nullptr);
    EXPECT_FALSE(Engine::Haptics::Available());
}

}  // namespace
}  // namespace Testing

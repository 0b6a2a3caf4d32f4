// The player's sound setting: kept in the store across restarts, passed on to the audio holder,
// and a stored value that is not 0 or 1 left alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/file_prefs_store.h"
#include "engine/log_capture.h"
#include "engine/prefs_store.h"
#include "game/sound_setting.h"
#include "tests/common/fresh_platform.h"

using namespace Game;

namespace {

class SoundSettingTest : public ::testing::Test, private Testing::FreshPlatform {};

TEST_F(SoundSettingTest, TheMuteSettingSurvivesARestartInTheFileStore) {
    // The process id keeps test runs at the same time out of each other's directory; remove_all
    // clears what an earlier process with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("edgefall-sound-setting-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";

    Engine::PrefsStore::SetCurrent(std::make_unique<Engine::FilePrefsStore>(file));
    SoundSetting::Load();
    EXPECT_TRUE(SoundSetting::On()) << "sound is on until the player mutes it";
    SoundSetting::SetOn(false);  // saved at once: no quit needed
    EXPECT_EQ(1, Engine::PrefsStore::Current().GetInt("SoundMuted"));

    // Loading without the file store turns the value in memory back on, so the muted state seen
    // further down can only have come from the file.
    Engine::PrefsStore::SetCurrent(nullptr);
    SoundSetting::Load();
    EXPECT_TRUE(SoundSetting::On());
    Engine::PrefsStore::SetCurrent(std::make_unique<Engine::FilePrefsStore>(file));
    SoundSetting::Load();
    EXPECT_FALSE(SoundSetting::On());
    SoundSetting::SetOn(true);
    Engine::PrefsStore::SetCurrent(std::make_unique<Engine::FilePrefsStore>(file));
    SoundSetting::Load();
    EXPECT_TRUE(SoundSetting::On());
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(0, Engine::PrefsStore::Current().GetInt("SoundMuted", -1));
    std::filesystem::remove_all(dir);
}

TEST_F(SoundSettingTest, AStoredValueOtherThanZeroOrOneLeavesSoundOnAndIsKept) {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    // Wrong type counts as much as wrong value: the last two entries hold a one, but as a float
    // and as a string.
    const std::vector<std::function<void()>> bad{
        [&] { store.SetInt("SoundMuted", 2); },
        [&] { store.SetInt("SoundMuted", -1); },
        [&] { store.SetFloat("SoundMuted", 1.0f); },
        [&] { store.SetString("SoundMuted", "1"); },
    };
    for (size_t k = 0; k < bad.size(); ++k) {
        SCOPED_TRACE(k);
        // Muting first gives Load something to change; otherwise On() could be true just because
        // nothing had touched it.
        SoundSetting::SetOn(false);
        bad[k]();
        // A copy taken before Load, to compare with what the store holds afterwards.
        const Engine::PrefsStore::Value stored = store.Values().at("SoundMuted");
        Engine::LogCapture log;
        SoundSetting::Load();
        EXPECT_TRUE(SoundSetting::On());
        EXPECT_EQ((std::vector<Engine::LogEntry>{
                      {Engine::LogSeverity::Warning, "Stored \"SoundMuted\" is not 0 or 1; sound stays on"}}),
                  log.Entries());
        EXPECT_EQ(stored, store.Values().at("SoundMuted")) << "the player's data is left alone";
    }
    // The first delete clears the string left by the last case. The second removes what SetOn
    // wrote, leaving sound muted in memory with no key in the store, so Load itself has to turn it
    // on.
    store.DeleteKey("SoundMuted");
    SoundSetting::SetOn(false);
    store.DeleteKey("SoundMuted");
    SoundSetting::Load();
    EXPECT_TRUE(SoundSetting::On()) << "no setting means sound on";
}

}  // namespace

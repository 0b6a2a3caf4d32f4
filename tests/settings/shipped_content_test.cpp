/*
 * Loads the shipped content folder through the settings loader, fails on any log entry, then
 * checks that every level validates and that a few numbers the game depends on are in range. The
 * log capture has to exist before the two loads, or their messages would be missed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log_capture.h"
#include "settings/settings_loader.h"

using namespace Settings;

namespace {

std::filesystem::path ContentDir() {
    const char* source = std::getenv("EDGEFALL_SOURCE_DIR");
    // Without the variable this is ./content, relative to the folder the test runs in.
    return std::filesystem::path(source ? source : ".") / "content";
}

}  // namespace

TEST(ShippedContentTest, LoadsWithoutAWordAndEveryLevelIsPlayable) {
    Engine::LogCapture capture;
    const auto aggregator = SettingsLoader::LoadGameSettingsAggregator(ContentDir());
    const auto levelBar = SettingsLoader::Load<LevelBarSettings>(ContentDir() / SettingsLoader::LevelBarSettingsFile);
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_TRUE(aggregator.Ok());
    ASSERT_TRUE(levelBar.Ok());

    const GameSettingsAggregator& settings = aggregator.Value();
    // Stops here if a section is absent, because the checks below dereference these pointers.
    ASSERT_TRUE(settings.GameSettings() && settings.FieldSettings() && settings.PlayerSettings() &&
                settings.CubeSettings() && settings.LevelsSettings() && settings.CameraSettings() &&
                settings.UISettings());
    const auto& layouts = settings.LevelsSettings()->LevelSettings();
    EXPECT_GE(layouts.size(), 2u) << "past the end the game needs two layouts to alternate";
    for (size_t k = 0; k < layouts.size(); ++k) {
        EXPECT_EQ(layouts[k].Validate(), std::nullopt) << "level " << k + 1;
    }

    // Values the game divides by or waits on must be positive.
    EXPECT_GT(settings.FieldSettings()->FieldPartSize(), 0);
    EXPECT_GT(settings.PlayerSettings()->PlayerSpeed(), 0);
    EXPECT_GT(settings.CubeSettings()->Gravity(), 0);
    EXPECT_FALSE(settings.PlayerSettings()->PlayerAccelerationCurve().Empty());
    // The appear time must fit twice: with 0.5, a complete time of 1.0 passes and 0.9 fails.
    EXPECT_GE(settings.UISettings()->LevelCompleteTime(), 2 * settings.UISettings()->LevelTextAppearTime());
}

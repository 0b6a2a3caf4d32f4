/*
 * Checks the two comfort flags, which are stored as 1 or 0 and fall back to their own defaults:
 * motion not reduced, vibration on.
 */
#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/prefs_store.h"
#include "game/comfort_settings.h"
#include "tests/common/fresh_store.h"

namespace Testing {
namespace {

TEST(ComfortSettingsTest, FlagsHaveDefaultsAndABadValueReadsAsTheDefault) {
    FreshStore fresh;
    EXPECT_FALSE(Game::ComfortSettings::ReducedMotion());
    EXPECT_TRUE(Game::ComfortSettings::VibrationOn());
    Game::ComfortSettings::SetReducedMotion(true);
    Game::ComfortSettings::SetVibrationOn(false);
    EXPECT_EQ(fresh.Store().GetInt("ReducedMotion"), 1);
    EXPECT_EQ(fresh.Store().GetInt("Vibration"), 0);
    EXPECT_TRUE(Game::ComfortSettings::ReducedMotion());
    EXPECT_FALSE(Game::ComfortSettings::VibrationOn());

    // 7 is a number but neither 0 nor 1, and "yes" is no number. Each reads as the default with a
    // warning, not as true or as the value set before.
    fresh.Store().SetInt("ReducedMotion", 7);
    fresh.Store().SetString("Vibration", "yes");
    Engine::LogCapture log;
    EXPECT_FALSE(Game::ComfortSettings::ReducedMotion());
    EXPECT_TRUE(Game::ComfortSettings::VibrationOn());
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2u);
}

}  // namespace
}  // namespace Testing

/*
 * Feeds the par table loader a solutions list of five entries for two levels and checks which
 * entries give a par and which are refused with a message. The text is written to a JSON file, the
 * loader reads it next to the level list, and the returned table is checked together with the
 * messages it added. Levels count from 1 in the file but from 0 in ParOf.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/par_table_loader.h"
#include "engine/log_capture.h"

namespace {

// Two levels: the player at (0, 0) and a cube at (1, 0), so one swipe right clears each.
Settings::Levels::LevelsSettings TwoLevels() {
    return Settings::Levels::LevelsSettings(
        {Settings::Levels::LevelSetting({2, 2}, {3, 1, 2, 1}), Settings::Levels::LevelSetting({2, 2}, {3, 1, 2, 1})});
}

std::filesystem::path Write(const std::string& text) {
    const auto file = std::filesystem::path(testing::TempDir()) /
                      (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    // The unnamed stream closes at the semicolon, so the whole text is in the file before the
    // loader gets the path.
    std::ofstream(file) << text;
    return file;
}

}  // namespace

TEST(ParTableLoaderTest, ABadEntryDoesNotHideALaterGoodOneForTheSameLevel) {
    const Engine::LogCapture logs;
    std::vector<std::string> messages;
    const auto table = App::ParTableLoader::Load(Write(R"({"solutions": [
        {"level": 1, "swipes": "L", "min_swipes": 1},
        {"level": 1, "swipes": "RR", "min_swipes": 1},
        {"level": 1, "swipes": "R", "min_swipes": 1},
        {"level": 1, "swipes": "R", "min_swipes": 1},
        {"level": 2, "swipes": "R", "min_swipes": 1}]})"),
                                                 TwoLevels(), false, messages);
    EXPECT_EQ(table->ParOf(0), 1);
    EXPECT_EQ(table->ParOf(1), 1);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("/solutions/0: the swipes do not clear level 1"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("/solutions/1: \"min_swipes\" is 1, but there are 2 swipes"), std::string::npos)
        << messages[1];
    EXPECT_NE(messages[2].find("/solutions/3: level 1 has a solution earlier in the file"), std::string::npos)
        << "only a second good entry is a duplicate: " << messages[2];
}

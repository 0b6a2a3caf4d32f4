/*
 * Runs a solutions file through the two ways of getting a par table and checks the pars and the
 * complaints about bad entries. Load judges the whole file at once and returns its complaints in a
 * list, while Open leaves most entries until ParOf first asks for their level and then reports to
 * the log. The tests write small files with deliberate mistakes against a two-level list, and
 * finally compare both ways on the shipped content. Levels count from 1 in the file and in
 * messages, but from 0 in ParOf.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/par_table_loader.h"
#include "engine/log_capture.h"
#include "settings/levels/levels_loader.h"

namespace {

using Strings = std::vector<std::string>;

// Two levels: the player at (0, 0) and a cube at (1, 0), so one swipe right clears each.
Settings::Levels::LevelsSettings TwoLevels() {
    return Settings::Levels::LevelsSettings(
        {Settings::Levels::LevelSetting({2, 2}, {3, 1, 2, 1}), Settings::Levels::LevelSetting({2, 2}, {3, 1, 2, 1})});
}

// Names the file after the running test, so tests do not overwrite each other's files. It must be
// called inside a test, and a second call in the same test replaces the first file.
std::filesystem::path Write(const std::string& text) {
    const auto file = std::filesystem::path(testing::TempDir()) /
                      (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << text;
    return file;
}

}  // namespace

TEST(ParTableLoaderTest, ABadEntryDoesNotHideALaterGoodOneForTheSameLevel) {
    const Engine::LogCapture logs;
    std::vector<std::string> messages;
    // Entry 0 swipes the wrong way, entry 1 has two swipes but claims one, entry 2 is good and
    // gives the par, and entry 3 repeats it. Messages number entries from 0, so the duplicate is
    // /solutions/3.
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

namespace {

Strings Logged(const Engine::LogCapture& capture) {
    Strings messages;
    for (const auto& entry : capture.Entries()) messages.push_back(entry.message);
    return messages;
}

}  // namespace

TEST(ParTableLoaderTest, OpenChecksALevelsEntriesWhenItsParIsFirstWantedAndAMalformedOneFailsOnlyItself) {
    // The missing comma in `[1 2]` makes entry 2 malformed. It stands on the text's fourth line,
    // and the parser stumbles at the second number, in column 35.
    const auto file = Write(R"({"solutions": [
        {"level": 1, "swipes": "R", "min_swipes": 1},
        {"level": 2, "swipes": "L", "min_swipes": 1},
        {"level": 2, "swipes": [1 2], "min_swipes": 1},
        {"level": 9, "swipes": "R", "min_swipes": 1},
        {"level": 2, "swipes": "R", "min_swipes": 1},
        {"level": 2, "swipes": "R", "min_swipes": 1}]})");
    const Engine::LogCapture logs;
    std::vector<std::string> messages;
    const auto table = App::ParTableLoader::Open(
        file, std::make_shared<const Settings::Levels::LevelsSettings>(TwoLevels()), false, messages);
    const std::string name = file.string();
    // An entry that names no level of the list is judged at once.
    const Strings atOpen = {name + ": /solutions/3: level 9 is not in the level list of 2; the entry gives no par"};
    EXPECT_EQ(messages, atOpen);
    EXPECT_EQ(Logged(logs), atOpen);

    EXPECT_EQ(table->ParOf(0), 1);
    EXPECT_EQ(Logged(logs), atOpen) << "level 1's only entry holds up";
    // This first request judges all of level 2's entries in file order: 1 fails, 2 is malformed, 4
    // gives the par and 5 is a duplicate. That adds three lines to the one logged at opening,
    // making four.
    EXPECT_EQ(table->ParOf(1), 1);
    const Strings level2 = Logged(logs);
    ASSERT_EQ(level2.size(), 4u);
    EXPECT_NE(level2[1].find("/solutions/1: the swipes do not clear level 2"), std::string::npos) << level2[1];
    // A result of 0 from rfind with start 0 means the message begins with this text; the parser's
    // own wording after it is left open.
    EXPECT_EQ(level2[2].rfind(name + ": line 4, column 35: malformed JSON: ", 0), 0u) << level2[2];
    EXPECT_EQ(level2[3], name + ": /solutions/5: level 2 has a solution earlier in the file; the entry gives no par");
    EXPECT_EQ(table->ParOf(1), 1);
    // Index 2 lies past the end of the two-level list and gives no par rather than failing.
    EXPECT_EQ(table->ParOf(2), std::nullopt);
    EXPECT_EQ(Logged(logs).size(), 4u) << "each level is checked once";
}

TEST(ParTableLoaderTest, OpenGivesEveryShippedLevelThePar) {
    const Engine::LogCapture logs;
    const auto levels = Settings::Levels::LevelsLoader::Load(EDGEFALL_CONTENT_DIR "/levels.json");
    ASSERT_TRUE(levels.Ok());
    // Open takes shared ownership of the levels, so they are copied into a shared list, which Load
    // then uses too.
    const auto shared = std::make_shared<const Settings::Levels::LevelsSettings>(
        std::vector<Settings::Levels::LevelSetting>(levels.Value().LevelSettings()));
    const std::filesystem::path file = EDGEFALL_CONTENT_DIR "/solutions.json";
    std::vector<std::string> messages;
    const auto whole = App::ParTableLoader::Load(file, *shared, true, messages);
    const auto opened = App::ParTableLoader::Open(file, shared, true, messages);
    for (size_t k = 0; k < shared->Count(); ++k) {
        EXPECT_EQ(opened->ParOf(k), whole->ParOf(k)) << "level " << k + 1;
        // Equality alone would also hold if both tables lacked a par, so its presence is checked
        // separately.
        EXPECT_TRUE(whole->ParOf(k)) << "level " << k + 1;
    }
    EXPECT_TRUE(messages.empty());
    // Checked after the loop because Open's table logs its complaints only once the pars are
    // requested.
    EXPECT_TRUE(logs.Entries().empty());
}

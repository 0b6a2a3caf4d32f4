#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_prefs_store.h"
#include "engine/log_capture.h"

using namespace Engine;

class FilePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("edgefall-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir, file;
};

TEST_F(FilePrefsStoreTest, SavedValuesComeBackWithTheirTypes) {
    {
        FilePrefsStore store(file);
        store.SetInt("CurrentLevel", 7);
        store.SetFloat("Volume", 0.5f);
        store.SetString("ApplicationCloseTime", "12/23/2026 08:00:00");
        ASSERT_TRUE(store.Save());
    }
    FilePrefsStore again(file);
    EXPECT_EQ(again.GetInt("CurrentLevel"), 7);
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(again.GetString("ApplicationCloseTime"), "12/23/2026 08:00:00");
    EXPECT_EQ(again.GetInt("Volume", -1), -1) << "a value of another type reads as the fallback";
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
}

TEST_F(FilePrefsStoreTest, CorruptFileIsKeptAsideWithAWarningAndTheStoreStartsEmpty) {
    std::ofstream(file) << "{\"CurrentLevel\": 3,";
    LogCapture capture;
    FilePrefsStore store(file);
    EXPECT_FALSE(store.HasKey("CurrentLevel"));
    ASSERT_EQ(capture.Count(LogSeverity::Warning), 1u);
    EXPECT_NE(capture.Entries()[0].message.find(file.string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt"));
    store.SetInt("CurrentLevel", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt")) << "saving never overwrites the unreadable file";
}

#pragma once
// A fresh folder per test for the level files the editor opens and saves, and the level lists
// written into it from layout pictures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/levels/levels_settings.h"
#include "tests/common/layout_picture.h"
#include "tools/levels/level_file.h"

namespace Testing {

class EditorFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("edgefall-editor-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A level file holding the pictured layouts, in order.
    std::filesystem::path WriteLevels(const std::vector<std::vector<std::string>>& pictures,
                                      const std::string& name = "levels.json") const {
        std::vector<Rules::BoardLayout> layouts;
        for (const auto& picture : pictures) layouts.push_back(LayoutPicture(picture));
        return Write(name, Tools::StoredLevelsJson(layouts));
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The files in the folder, so a test can tell that no temporary file stayed behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
};

// A level list as the game loads it, from layout pictures.
inline Settings::Levels::LevelsSettings LevelsFromPictures(const std::vector<std::vector<std::string>>& pictures) {
    std::vector<Settings::Levels::LevelSetting> layouts;
    for (const auto& picture : pictures) {
        const Rules::BoardLayout layout = LayoutPicture(picture);
        layouts.emplace_back(layout.Size(), layout.Codes());
    }
    return Settings::Levels::LevelsSettings(std::move(layouts));
}

}  // namespace Testing

// The board size classes: a board takes the first class that holds it, a board larger than every
// class has none, and a broken file is told by the place that is wrong.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "settings/board_size_classes.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class BoardSizeClassesFile : public testing::Test {
protected:
    // The process id keeps two runs at the same moment off each other's file; tests inside one
    // process share the name, since they run one after another and TearDown clears it between
    // them.
    fs::path file = fs::temp_directory_path() / ("edgefall-size-classes-" + std::to_string(::getpid()) + ".json");
    void TearDown() override { fs::remove(file); }
    // The unnamed stream is destroyed at the end of its statement, so the text is flushed and
    // closed before Load opens the file; opening also empties it, so a shorter text leaves no tail
    // of a longer one.
    Settings::LoadResult<Settings::BoardSizeClasses> LoadText(const std::string& text) {
        std::ofstream(file) << text;
        return Settings::BoardSizeClasses::Load(file);
    }
};

TEST_F(BoardSizeClassesFile, ABoardTakesTheFirstClassThatHoldsItAcrossAndDeep) {
    const auto loaded = LoadText(R"({"sizeClasses": [{"width": 6, "depth": 8}, {"width": 8, "depth": 10}]})");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // 7 x 4 is too wide for 6 x 8 and 5 x 9 too deep, so both move on to 8 x 10; 8 x 11 and 9 x 2
    // pass that last class on one side alone and get none.
    const struct {
        Engine::Int2 board;
        std::optional<Engine::Int2> sizeClass;
    } cases[] = {
        {{3, 3}, Engine::Int2{6, 8}},  {{6, 8}, Engine::Int2{6, 8}}, {{7, 4}, Engine::Int2{8, 10}},
        {{5, 9}, Engine::Int2{8, 10}}, {{8, 11}, std::nullopt},      {{9, 2}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.board.x) + "x" + std::to_string(c.board.y));
        EXPECT_EQ(loaded.Value().ClassOf(c.board), c.sizeClass);
    }
}

TEST_F(BoardSizeClassesFile, ABrokenFileNamesThePlaceAndNoFileMeansNoClasses) {
    const std::pair<std::string, std::string> broken[] = {
        {R"({"sizeClasses": [{"width": 6, "depth": 8}, {"width": 0, "depth": 10}]})", "/sizeClasses/1/width"},
        {R"({"sizeClasses": [{"width": 6, "depth": -2}]})", "/sizeClasses/0/depth"},
        {R"({"sizeClasses": [{"width": "wide", "depth": 8}]})", "/sizeClasses/0/width"},
        {R"({"sizeClasses": )", file.filename().string()},
    };
    for (const auto& [text, place] : broken) {
        SCOPED_TRACE(text);
        const auto loaded = LoadText(text);
        EXPECT_FALSE(loaded.Ok());
        EXPECT_THAT(loaded.Error(), HasSubstr(place));
    }
    // The loop leaves its last broken text behind, and Load must find no file here; TearDown's
    // second remove of a missing path is no error.
    fs::remove(file);
    const auto none = Settings::BoardSizeClasses::Load(file);
    ASSERT_TRUE(none.Ok());
    EXPECT_FALSE(none.Value().ClassOf({3, 3}));
}

}  // namespace

// The chapters file: a chapter's levels and palette as written, which chapter a level is in (the
// levels past the last chapter stay in it), and a broken file told by the place that is wrong.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/chapters.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A colour inside the range, used wherever a case is not about colours, so that it adds no
// complaint of its own.
const char* const kColour = R"({"r": 0.5, "g": 0.5, "b": 0.5, "a": 1})";

// Levels and cube go in as raw JSON, not as quoted text: "12" becomes the number 12, and a case
// can pass a broken value. Five colours are fixed and the cube colour alone varies.
std::string ChapterJson(const std::string& name, const std::string& levels, const std::string& cube = kColour) {
    std::string json = R"({"name": ")" + name + R"(", "levels": )" + levels;
    for (const char* key :
         {"floorColor", "floorOutlineColor", "slabColor", "backgroundTopColor", "backgroundBottomColor"})
        json += std::string(R"(, ")") + key + R"(": )" + kColour;
    return json + R"(, "cubeColor": )" + cube + "}";
}

class ChaptersFile : public testing::Test {
protected:
    fs::path file = fs::temp_directory_path() / ("edgefall-chapters-" + std::to_string(::getpid()) + ".json");
    void TearDown() override { fs::remove(file); }
    Settings::LoadResult<Settings::Chapters> LoadText(const std::string& text) {
        // The temporary stream closes at the semicolon, before Load reads the path.
        std::ofstream(file) << text;
        return Settings::Chapters::Load(file);
    }
};

TEST_F(ChaptersFile, HoldsEachChaptersLevelsAndPaletteAndTheLastKeepsTheLevelsPastIt) {
    const auto loaded = LoadText(R"({"chapters": [)" + ChapterJson("Shallows", "12") + "," +
                                 ChapterJson("Meadow", "13", R"({"r": 0.1, "g": 0.2, "b": 0.3, "a": 1})") + "]}");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const Settings::Chapters& chapters = loaded.Value();
    ASSERT_EQ(chapters.list.size(), 2u);
    EXPECT_EQ(chapters.list[1].name, "Meadow");
    EXPECT_EQ(chapters.list[1].levels, 13);
    EXPECT_EQ(chapters.list[1].cubeColor, (Engine::Rgba{0.1f, 0.2f, 0.3f, 1}));
    // With 12 and 13 levels, chapter 0 holds levels 1 to 12 and chapter 1 holds 13 to 25; 26 and
    // the largest signed 32-bit number lie past both and stay in the last one.
    const std::pair<int64_t, size_t> levels[] = {{1, 0}, {12, 0}, {13, 1}, {25, 1}, {26, 1}, {2147483647, 1}};
    for (const auto& [level, chapter] : levels) EXPECT_EQ(chapters.IndexOf(level), chapter) << level;
    EXPECT_EQ(chapters.FirstLevelOf(1), 13);
}

TEST_F(ChaptersFile, ABrokenFileNamesThePlaceAMissingColourIsWarnedAboutAndNoFileMeansNoChapters) {
    // A text goes wrong in one place: zero levels, a red of 2, an empty list, or a text cut short,
    // where the file name is looked for instead of a place inside it.
    const std::pair<std::string, std::string> broken[] = {
        {R"({"chapters": [)" + ChapterJson("A", "0") + "]}", "/chapters/0/levels"},
        {R"({"chapters": [)" + ChapterJson("A", "12", R"({"r": 2, "g": 0, "b": 0, "a": 1})") + "]}",
         "/chapters/0/cubeColor"},
        {R"({"chapters": []})", "/chapters"},
        {R"({"chapters": )", file.filename().string()},
    };
    for (const auto& [text, place] : broken) {
        SCOPED_TRACE(text);
        const auto loaded = LoadText(text);
        EXPECT_FALSE(loaded.Ok());
        EXPECT_THAT(loaded.Error(), HasSubstr(place));
    }
    // A colour left out reads as black, as in every settings file, and is warned about.
    const auto partial = LoadText(R"({"chapters": [{"name": "A", "levels": 12}]})");
    ASSERT_TRUE(partial.Ok());
    // Calling front() on an empty list is undefined, so a failure here has to end the test.
    ASSERT_FALSE(partial.Warnings().empty());
    EXPECT_THAT(partial.Warnings().front(), HasSubstr("/chapters/0"));
    // Load has to meet an absent path; otherwise it would read the partial text above and find one
    // chapter.
    fs::remove(file);
    const auto none = Settings::Chapters::Load(file);
    ASSERT_TRUE(none.Ok());
    EXPECT_TRUE(none.Value().list.empty());
}

}  // namespace

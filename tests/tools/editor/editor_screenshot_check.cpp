// Runs `edgefall --edit` without a display and checks what its screenshot shows: a full picture
// with the board in the upper part and the light status panel with dark text along the bottom.
// Also: the editor leaves the level file and the player's progress alone when it only looks, and
// does not start on a file it cannot read. Pixel statistics with wide margins, so that the look
// can change without breaking them.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "frontends/desktop/desktop_options.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    int Luma(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return (2126 * p[0] + 7152 * p[1] + 722 * p[2]) / 10000;
    }
    // Share of the pixels in rows [top, bottom) and columns [left, right), as fractions of the
    // picture, for which `test` holds.
    template <class Test>
    double Share(double left, double right, double top, double bottom, Test test) const {
        const int x0 = static_cast<int>(left * width), x1 = static_cast<int>(right * width);
        const int y0 = static_cast<int>(top * height), y1 = static_cast<int>(bottom * height);
        size_t hits = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) hits += test(x, y) ? 1 : 0;
        }
        return static_cast<double>(hits) / static_cast<double>((x1 - x0) * (y1 - y0));
    }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EditorScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("edgefall-editor-screenshot-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        levels = dir / "levels.json";
        fs::copy_file(fs::path(EDGEFALL_CONTENT_DIR) / "levels.json", levels);
        exitCode = Run("--edit '" + levels.string() + "' --screenshot '" + (dir / "editor.png").string() +
                       "' --frames 3 --size 540x960 --data-dir '" + (dir / "data").string() + "'");
        int channels = 0;
        unsigned char* pixels = stbi_load((dir / "editor.png").c_str(), &picture.width, &picture.height, &channels, 3);
        if (pixels) {
            picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
            stbi_image_free(pixels);
        }
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The binary's exit status; its stderr goes to dir/stderr.txt.
    static int Run(const std::string& arguments) {
        // The GL driver is unloaded before the leak check runs, so its allocations cannot be
        // told apart from ours; leaks are checked by the other suites.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(EDGEFALL_DESKTOP_BINARY) + "' " +
                                    arguments + " 2> '" + (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static inline fs::path dir;
    static inline fs::path levels;
    static inline int exitCode = -1;
    static inline Picture picture;
};

TEST_F(EditorScreenshot, IsAFullPictureOfTheBoardAboveThePanel) {
    ASSERT_EQ(exitCode, 0) << Read(dir / "stderr.txt");
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    double sum = 0, squares = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const double l = picture.Luma(x, y);
            sum += l;
            squares += l * l;
        }
    }
    const double n = static_cast<double>(picture.width) * picture.height;
    EXPECT_GT(std::sqrt(squares / n - (sum / n) * (sum / n)), 12) << "hardly any contrast: a blank frame";

    // The first level's board: tiles and blocks differ from the background at the screen's top.
    const auto background = [&](int x, int y) { return std::abs(picture.Luma(x, y) - picture.Luma(1, y)) <= 12; };
    EXPECT_GT(picture.Share(0.1, 0.9, 0.2, 0.6, [&](int x, int y) { return !background(x, y); }), 0.25)
        << "the board fills the middle of the upper part";
    // The panel: light, with dark text in it.
    const auto dark = [&](int x, int y) { return picture.Luma(x, y) < 110; };
    const double text = picture.Share(0.0, 1.0, 0.8, 1.0, dark);
    EXPECT_GT(text, 0.01) << "the panel shows text";
    EXPECT_LT(text, 0.4) << "on a light panel";
}

TEST_F(EditorScreenshot, LooksWithoutChangingTheFileOrTheProgress) {
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Read(levels), Read(fs::path(EDGEFALL_CONTENT_DIR) / "levels.json"));
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json")) << "the editor never opens the player's store";
}

TEST_F(EditorScreenshot, DoesNotStartOnAFileItCannotRead) {
    const fs::path missing = dir / "missing.json";
    EXPECT_EQ(Run("--edit '" + missing.string() + "' --screenshot '" + (dir / "missing.png").string() + "'"), 1);
    EXPECT_NE(Read(dir / "stderr.txt").find(missing.string() + ": cannot be read: No such file or directory"),
              std::string::npos)
        << Read(dir / "stderr.txt");
    EXPECT_FALSE(fs::exists(dir / "missing.png"));
}

TEST(EditorOptionsTest, EditTakesALevelFileAndNoProgressReset) {
    const std::string_view edit[] = {"--edit", "mine.json", "--size", "800x600"};
    const auto parsed = Desktop::ParseDesktopOptions(edit);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->editFile, fs::path("mine.json"));

    const std::string_view bare[] = {"--edit"};
    EXPECT_EQ(Desktop::ParseDesktopOptions(bare).error, "--edit needs a value");
    const std::string_view reset[] = {"--edit", "mine.json", "--reset-progress"};
    EXPECT_EQ(Desktop::ParseDesktopOptions(reset).error, "--reset-progress is not meaningful with --edit");
}

}  // namespace

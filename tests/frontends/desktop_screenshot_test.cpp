// Runs the desktop binary without a display and checks what its screenshot of the real level 1
// shows: a full picture, the lit board centred on the screen with background around it, and the
// level bar at the top. Pixel statistics with wide margins, so that designer values can change
// without breaking it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    int Luma(int x, int y) const {
        const unsigned char* p = At(x, y);
        return (2126 * p[0] + 7152 * p[1] + 722 * p[2]) / 10000;
    }
    int Saturation(int x, int y) const {
        const unsigned char* p = At(x, y);
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    }
    // How far a pixel is from the background of its row, which shows at the left edge.
    int FromBackground(int x, int y) const {
        const unsigned char* p = At(x, y);
        const unsigned char* b = At(1, y);
        return std::abs(p[0] - b[0]) + std::abs(p[1] - b[1]) + std::abs(p[2] - b[2]);
    }
};

// Runs the binary once with `extraArgs` in a fresh data folder (whose store may be given) and
// loads its 540 x 960 screenshot; empty when anything failed. The binary's exit code goes to
// `exitCode` when given.
Picture Capture(const std::string& extraArgs, const std::string& store = "", int* exitCode = nullptr) {
    static int run = 0;
    const fs::path dir =
        fs::temp_directory_path() / ("edgefall-capture-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
    fs::create_directories(dir / "data");
    if (!store.empty()) std::ofstream(dir / "data" / "prefs.json") << store;
    const fs::path file = dir / "frame.png";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(EDGEFALL_DESKTOP_BINARY) +
                                "' --screenshot '" + file.string() + "' --size 540x960 --data-dir '" +
                                (dir / "data").string() + "' " + extraArgs;
    Picture picture;
    const int status = std::system(command.c_str());
    if (exitCode) *exitCode = status;
    if (status == 0) {
        int channels = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
        if (pixels) {
            picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
            stbi_image_free(pixels);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return picture;
}

class DesktopScreenshot : public ::testing::Test {
protected:
    // The GL driver is unloaded before the leak check runs, so its allocations cannot be told
    // apart from ours; leaks are checked by the other suites (Capture runs without them).
    static void SetUpTestSuite() { picture = Capture("--frames 45", "", &exitCode); }

    void SetUp() override {
        ASSERT_EQ(exitCode, 0) << "the desktop binary failed";
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
    }

    // Share of the pixels in rows [top, bottom) and columns [left, right), as fractions of the
    // picture, for which `test` holds.
    template <class Test>
    static double Share(double left, double right, double top, double bottom, Test test) {
        const int x0 = static_cast<int>(left * picture.width), x1 = static_cast<int>(right * picture.width);
        const int y0 = static_cast<int>(top * picture.height), y1 = static_cast<int>(bottom * picture.height);
        size_t hits = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) hits += test(x, y) ? 1 : 0;
        }
        return static_cast<double>(hits) / static_cast<double>((x1 - x0) * (y1 - y0));
    }

    static inline int exitCode = -1;
    static inline Picture picture;
};

TEST_F(DesktopScreenshot, IsAFullPictureNotABlankOne) {
    double sum = 0, squares = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const double l = picture.Luma(x, y);
            sum += l;
            squares += l * l;
        }
    }
    const double n = static_cast<double>(picture.width) * picture.height;
    const double mean = sum / n;
    EXPECT_GT(std::sqrt(squares / n - mean * mean), 12) << "hardly any contrast: a blank frame";
    EXPECT_GT(mean, 100) << "the look is bright";
}

TEST_F(DesktopScreenshot, ShowsTheBoardCentredWithBackgroundAroundIt) {
    const auto geometry = [](int x, int y) { return picture.FromBackground(x, y) > 40; };
    // Level 1's board is 3 cells of the 5 across that its chapter frames (the boards of a chapter
    // show at one scale), so it stands in the middle of the width, not across all of it.
    EXPECT_GT(Share(0.3, 0.7, 0.4, 0.6, geometry), 0.5) << "the board fills the middle of the screen";
    EXPECT_LT(Share(0.0, 1.0, 0.88, 1.0, geometry), 0.05) << "the bottom of the screen is background";
    EXPECT_LT(Share(0.0, 0.04, 0.25, 0.9, geometry), 0.05) << "a margin on the left";
    EXPECT_LT(Share(0.96, 1.0, 0.25, 0.9, geometry), 0.05) << "a margin on the right";

    // The board's extent below the level bar, and its centre.
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = static_cast<int>(0.25 * picture.height); y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!geometry(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) * 0.5 / picture.width, 0.5, 0.04) << "centred across";
    EXPECT_NEAR((top + bottom) * 0.5 / picture.height, 0.52, 0.1) << "centred up and down";
    EXPECT_GT(static_cast<double>(right - left) / picture.width, 0.44) << "three fifths of most of the width";
}

TEST_F(DesktopScreenshot, ShowsTheLevelBarAtTheTop) {
    const auto notBackground = [](int x, int y) { return picture.FromBackground(x, y) > 40; };
    EXPECT_GT(Share(0.15, 0.85, 0.06, 0.2, notBackground), 0.15) << "badges, segment and numbers";
    EXPECT_LT(Share(0.0, 1.0, 0.0, 0.05, notBackground), 0.02) << "nothing in the top 5 %, where notches are";
}

TEST_F(DesktopScreenshot, GeometryIsLitFaceByFaceAndColoured) {
    std::vector<int> lumas;
    size_t saturated = 0;
    for (int y = static_cast<int>(0.25 * picture.height); y < static_cast<int>(0.7 * picture.height); ++y) {
        for (int x = static_cast<int>(0.05 * picture.width); x < static_cast<int>(0.95 * picture.width); ++x) {
            if (picture.FromBackground(x, y) <= 40) continue;
            lumas.push_back(picture.Luma(x, y));
            saturated += picture.Saturation(x, y) > 80 ? 1 : 0;
        }
    }
    ASSERT_GT(lumas.size(), 10000u);
    std::sort(lumas.begin(), lumas.end());
    const int dark = lumas[lumas.size() / 20];
    const int light = lumas[lumas.size() * 19 / 20];
    EXPECT_GT(light - dark, 60) << "faces turned to and away from the light differ";
    EXPECT_GT(light, 200) << "faces towards the light are bright";
    EXPECT_GT(static_cast<double>(saturated) / lumas.size(), 0.05) << "the pieces are coloured";
}

// Level 1 with and without its swipe hint (retired in the store): the pictures differ only on
// the board, right of the player block, where the arrow glides towards the cube.
TEST(DesktopScreenshotOfTheHint, LevelOneShowsTheArrowOnTheBoard) {
    const Picture hint = Capture("--frames 45");
    const Picture quiet = Capture("--frames 45", R"({"SwipeHintsRetired": 1})");
    ASSERT_EQ(hint.width, 540);
    ASSERT_EQ(quiet.width, 540);
    int left = hint.width, right = -1, top = hint.height, bottom = -1, changed = 0;
    for (int y = 0; y < hint.height; ++y) {
        for (int x = 0; x < hint.width; ++x) {
            if (std::abs(hint.Luma(x, y) - quiet.Luma(x, y)) <= 30) continue;
            ++changed;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_GT(changed, 650) << "the arrow is large enough to see";
    EXPECT_GT(top, hint.height * 0.3) << "below the level bar";
    EXPECT_LT(bottom, hint.height * 0.75) << "on the board";
    EXPECT_GT(right - left, bottom - top) << "it lies along the swipe, which on level 1 is to the right";
}

// Level 3 starts with a push of the cube beside the block: its arrow, shown after the idle wait,
// lies between the two and would hide behind them; it is drawn over the pieces, so it shows, and
// over the cube as the camera sees it, edged by its rim.
TEST(DesktopScreenshotOfTheHint, LevelThreesArrowShowsOverTheCubeItPushes) {
    const Picture hint = Capture("--frames 385", R"({"CurrentLevel": 3})");
    const Picture quiet = Capture("--frames 385", R"({"CurrentLevel": 3, "SwipeHintsRetired": 1})");
    ASSERT_EQ(hint.width, 540);
    ASSERT_EQ(quiet.width, 540);
    const auto cube = [&](int x, int y) {
        const unsigned char* p = quiet.At(x, y);
        return p[2] > p[0] + 60 && p[2] > p[1] + 80;
    };
    int changed = 0, overCube = 0, rimOnCube = 0;
    for (int y = 0; y < hint.height; ++y) {
        for (int x = 0; x < hint.width; ++x) {
            const unsigned char* a = hint.At(x, y);
            const unsigned char* b = quiet.At(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 40) continue;
            ++changed;
            overCube += cube(x, y) ? 1 : 0;
            rimOnCube += cube(x, y) && hint.Luma(x, y) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 400) << "the arrow is large enough to see";
    EXPECT_GT(overCube, 150) << "part of it lies over the cube";
    // The cube is dark, and so is the arrow's fill: its light rim edges it there.
    EXPECT_GT(rimOnCube, 60) << "a light rim round the arrow on the cube";
}

// Level 5 after Up has no way on: its veil dims the board, while the white of the level numbers,
// the percentage and the controls' signs in the top band stays as white as before the swipe.
TEST(DesktopScreenshotOfTheDeadEnd, DimsTheBoardButNotTheTopBand) {
    const Picture before = Capture("--frames 120", R"({"CurrentLevel": 5})");
    const Picture stuck = Capture("--frames 120 --swipes U", R"({"CurrentLevel": 5})");
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(stuck.width, 540);
    const auto whiteInBand = [](const Picture& p) {
        int white = 0;
        for (int y = static_cast<int>(p.height * 0.05); y < static_cast<int>(p.height * 0.2); ++y) {
            for (int x = 0; x < p.width; ++x) {
                const unsigned char* c = p.At(x, y);
                white += std::min({c[0], c[1], c[2]}) > 235 ? 1 : 0;
            }
        }
        return white;
    };
    const auto meanLuma = [](const Picture& p, int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) sum += p.Luma(x, y);
        }
        return sum / ((x1 - x0) * (y1 - y0));
    };
    EXPECT_GT(whiteInBand(before), 500) << "the band's numbers and signs are white";
    EXPECT_GE(whiteInBand(stuck), whiteInBand(before) * 9 / 10) << "and stay white at the dead end";
    // The bottom left corner, clear of the board, the pieces and the dead end's card.
    EXPECT_LT(meanLuma(stuck, 0, 880, 20, 960) + 10, meanLuma(before, 0, 880, 20, 960)) << "the veil dims";
}

// Level 1 finished by its one swipe, in the hold of the completion text: three large gold stars
// in a row under it.
TEST(DesktopScreenshotOfTheCompletion, ShowsLargeGoldStars) {
    const Picture done = Capture("--frames 40 --swipes R");
    ASSERT_EQ(done.width, 540);
    const auto gold = [&](int x, int y) {
        const unsigned char* p = done.At(x, y);
        return p[0] > 190 && p[1] > 130 && p[1] < 215 && p[2] < 90;
    };
    // Gold by column within the stars' band, to find three separate stars.
    std::vector<int> columns(done.width, 0);
    int total = 0;
    for (int y = static_cast<int>(done.height * 0.5); y < static_cast<int>(done.height * 0.8); ++y) {
        for (int x = 0; x < done.width; ++x) {
            if (!gold(x, y)) continue;
            ++columns[x];
            ++total;
        }
    }
    EXPECT_GT(total, 6000) << "large stars";
    // A star is a run of at least 30 columns with much gold; a confetti piece is narrower and
    // shorter, and a few pieces side by side (the confetti is random) seldom stack 40 high. A
    // piece flying across a star breaks its run for a few columns, which does not end the star.
    constexpr int kGapInAStar = 6;
    int stars = 0, run = 0, gap = 0;
    for (int x = 0; x <= done.width; ++x) {
        if (x < done.width && columns[x] >= 40) {
            run += gap + 1;
            gap = 0;
            continue;
        }
        if (x < done.width && run > 0 && ++gap < kGapInAStar) continue;
        stars += run >= 30 ? 1 : 0;
        run = 0;
        gap = 0;
    }
    EXPECT_EQ(stars, 3);
}

}  // namespace

/*
 * Checks the desktop program's start-up decisions as plain function calls: reading the command
 * line, fitting the window to a display and choosing the data folder. Parsing tests go through the
 * Parse helper and look at a result with three parts: the options, an error text and a help flag.
 * The options must be known to be present before they are read. Refused command lines are kept in
 * a table at the end, which runs one test per entry and compares the whole error text.
 */
#include "frontends/desktop/desktop_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Desktop::ParseDesktopOptions;

// The vector parameter lets a test write its arguments as a braced list. The views point at string
// literals, which outlive the call.
Desktop::ParsedOptions Parse(std::vector<std::string_view> args) { return ParseDesktopOptions(args); }

TEST(DesktopOptions, DefaultsToAPortraitWindowWithoutScreenshot) {
    const auto parsed = Parse({});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->width, 540);
    EXPECT_EQ(parsed.options->height, 960);
    EXPECT_FALSE(parsed.options->sizeGiven);
    EXPECT_FALSE(parsed.options->screenshot);
    EXPECT_TRUE(parsed.options->contentDir.empty());
    EXPECT_TRUE(parsed.options->dataDir.empty());
}

TEST(DesktopOptions, ReadsEveryOption) {
    const auto parsed = Parse({"--content", "c", "--data-dir", "d", "--screenshot", "s.png", "--frames", "12", "--size",
                               "270x480", "--frame-stats", "--swipes", "RDLU"});
    // Stops the test here when parsing failed, because the lines below dereference the options;
    // the parser's own message then explains the failure.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->contentDir, "c");
    EXPECT_EQ(parsed.options->dataDir, "d");
    // The screenshot path is optional, so comparing it with a path also fails cleanly when it is
    // absent.
    EXPECT_EQ(parsed.options->screenshot, std::filesystem::path("s.png"));
    EXPECT_EQ(parsed.options->frames, 12);
    EXPECT_EQ(parsed.options->width, 270);
    EXPECT_EQ(parsed.options->height, 480);
    EXPECT_TRUE(parsed.options->sizeGiven);
    EXPECT_TRUE(parsed.options->frameStats);
    EXPECT_EQ(parsed.options->swipes, "RDLU");
    EXPECT_FALSE(Parse({}).options->frameStats);
}

TEST(DesktopOptions, TheWindowShrinksToTheDisplayKeepingItsShape) {
    using Desktop::FitWindow;
    // A 1280 x 800 display with a 30-pixel panel: the portrait window loses a third.
    const Desktop::WindowSize onLaptop = FitWindow({540, 960}, {1280, 770});
    // 770 - 50 leaves at most 720 pixels of height, and at that height the 540:960 shape gives a
    // width of 405.
    EXPECT_LE(onLaptop.height, 770 - 50) << "room for the title bar";
    // The tolerance leaves room for rounding to whole pixels: one pixel of width at a height near
    // 700 moves the ratio by about 0.0014.
    EXPECT_NEAR(static_cast<double>(onLaptop.width) / onLaptop.height, 540.0 / 960, 0.01);
    EXPECT_EQ(FitWindow({540, 960}, {2560, 1400}), (Desktop::WindowSize{540, 960})) << "never grown";
    EXPECT_EQ(FitWindow({540, 960}, {0, 0}), (Desktop::WindowSize{540, 960})) << "an unknown display";
    // Here the width is the tight side: 960 fits into 2000 but 540 does not fit into 400, so
    // looking at the height alone would not be enough.
    EXPECT_LE(FitWindow({540, 960}, {400, 2000}).width, 400);
}

TEST(DesktopOptions, ResetProgressTakesNoValue) {
    EXPECT_FALSE(Parse({}).options->resetProgress);
    // The flag stands directly before another option on purpose: if it took a value, it would
    // swallow "--data-dir" and leave "d" stranded.
    const auto parsed = Parse({"--reset-progress", "--data-dir", "d"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->resetProgress);
    EXPECT_EQ(parsed.options->dataDir, "d");
}

TEST(DesktopOptions, TheDataFolderFollowsXdgThenHome) {
    // The two values come in as arguments, XDG_DATA_HOME first and the home folder second, so no
    // test has to change the environment. A null pointer stands for an unset variable.
    EXPECT_EQ(Desktop::DefaultDataDir("/x/data", "/home/p"), std::filesystem::path("/x/data/edgefall"));
    EXPECT_EQ(Desktop::DefaultDataDir(nullptr, "/home/p"), std::filesystem::path("/home/p/.local/share/edgefall"));
    EXPECT_EQ(Desktop::DefaultDataDir("relative/data", "/home/p"),
              std::filesystem::path("/home/p/.local/share/edgefall"))
        << "a relative XDG_DATA_HOME is ignored";
    EXPECT_EQ(Desktop::DefaultDataDir("", "/home/p"), std::filesystem::path("/home/p/.local/share/edgefall"));
    // With neither variable there is no folder to offer, and the empty path says so.
    EXPECT_TRUE(Desktop::DefaultDataDir(nullptr, nullptr).empty());
}

TEST(DesktopOptions, HelpIsNotAnError) {
    const auto parsed = Parse({"--help"});
    // Help leaves both the options and the error empty, so a caller has to look at this flag
    // before it takes missing options for a failure.
    EXPECT_TRUE(parsed.help);
    EXPECT_FALSE(parsed.options);
    EXPECT_TRUE(parsed.error.empty());
}

struct BadCase {
    std::vector<std::string_view> args;
    const char* error;
    // GoogleTest finds this function by its name and argument type and uses it to show the
    // parameter. The brackets keep an empty argument visible, as in [--screenshot][].
    friend void PrintTo(const BadCase& c, std::ostream* out) {
        for (std::string_view a : c.args) *out << '[' << a << ']';
    }
};

class BadDesktopOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDesktopOptions, AreRefusedWithAMessageThatNamesTheArgument) {
    const auto parsed = Parse(GetParam().args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The --frames and --swipes cases with bad values also pass --screenshot, since without it the
// complaint would be about the missing screenshot instead. An empty value counts as a missing one,
// and a number followed by other characters, such as 5x, is refused whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDesktopOptions,
    ::testing::Values(BadCase{{"--fullscreen"}, "unknown option \"--fullscreen\""},
                      BadCase{{"--content"}, "--content needs a value"},
                      BadCase{{"--screenshot", ""}, "--screenshot needs a value"},
                      BadCase{{"--screenshot", "a.png", "--frames", "0"},
                              "--frames takes a whole number from 1 to 1000000, not \"0\""},
                      BadCase{{"--screenshot", "a.png", "--frames", "5x"},
                              "--frames takes a whole number from 1 to 1000000, not \"5x\""},
                      BadCase{{"--frames", "5"}, "--frames is only meaningful with --screenshot"},
                      BadCase{{"--swipes", "R"}, "--swipes is only meaningful with --screenshot"},
                      BadCase{{"--screenshot", "a.png", "--swipes", "RX"},
                              "--swipes takes the letters U, D, L and R only, not \"RX\""},
                      BadCase{{"--edit", "l.json", "--frame-stats"}, "--frame-stats is not meaningful with --edit"},
                      BadCase{{"--size", "540"}, "--size takes WIDTHxHEIGHT, each from 16 to 8192, not \"540\""},
                      BadCase{{"--size", "8x960"}, "--size takes WIDTHxHEIGHT, each from 16 to 8192, not \"8x960\""},
                      BadCase{{"--size", "-540x960"},
                              "--size takes WIDTHxHEIGHT, each from 16 to 8192, not \"-540x960\""}));

}  // namespace

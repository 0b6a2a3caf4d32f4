#pragma once
// The desktop binary's command line.
//
//   edgefall [--content DIR] [--data-dir DIR] [--reset-progress] [--size WxH]
//            [--screenshot FILE [--frames N] [--swipes SEQ]] [--frame-stats] [--edit FILE]
//
// The store and the analytics record live in --data-dir, else in $XDG_DATA_HOME/edgefall, else
// in ~/.local/share/edgefall; with none of them the game does not start. --reset-progress
// deletes the saved level and the best results before the game starts; the player's settings
// stay. With --screenshot the game runs N frames (1 unless told) at a fixed frame delta without a
// display, writes the last frame as a PNG file and exits; --swipes plays its letters (U, D, L, R)
// first, one after the other, as the arrow keys would, each once the block is at rest.
// --frame-stats waits for the GPU at the end of every frame and prints the median and slowest
// frame times at exit. --edit opens the level editor on a level file instead of the game; it
// never touches the store or the analytics record. Without --size the window opens at 540 x 960, shrunk to fit the
// display.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Desktop {

struct DesktopOptions {
    std::filesystem::path contentDir;  // empty: the content folder the binary was built with
    std::filesystem::path dataDir;     // empty: DefaultDataDir()
    bool resetProgress = false;
    std::optional<std::filesystem::path> screenshot;
    int frames = 1;
    std::string swipes;
    bool frameStats = false;
    std::optional<std::filesystem::path> editFile;
    int width = 540;
    int height = 960;
    // Whether --size chose the size; else the window shrinks to fit the display (FitWindow).
    bool sizeGiven = false;
};

struct ParsedOptions {
    std::optional<DesktopOptions> options;  // absent on error or when help was asked for
    std::string error;                      // what is wrong, naming the argument
    bool help = false;
};

ParsedOptions ParseDesktopOptions(std::span<const std::string_view> args);
std::string_view DesktopUsage();

// The window size for the wanted one on a display whose usable area (without panels and docks)
// is `area`: the same shape, shrunk where it would not fit with room for the window's title bar;
// never grown. An unknown area (0 or less) keeps the wanted size.
struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};
WindowSize FitWindow(WindowSize wanted, WindowSize area);

// The folder for the game's data: "edgefall" under XDG_DATA_HOME when that is an absolute path,
// else under HOME's .local/share; empty when neither is known. Either value may be null.
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);

}  // namespace Desktop

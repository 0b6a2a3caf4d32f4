#pragma once
// The desktop binary's command line.
//
//   edgefall [--content DIR] [--data-dir DIR] [--size WxH]
//            [--screenshot FILE [--frames N]]
//
// With --screenshot the game runs N frames (1 unless told) at a fixed frame delta without a
// display, writes the last frame as a PNG file and exits.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Desktop {

struct DesktopOptions {
    std::filesystem::path contentDir;  // empty: the content folder the binary was built with
    std::filesystem::path dataDir;     // empty: the platform's folder for application data
    std::optional<std::filesystem::path> screenshot;
    int frames = 1;
    int width = 540;
    int height = 960;
};

struct ParsedOptions {
    std::optional<DesktopOptions> options;  // absent on error or when help was asked for
    std::string error;                      // what is wrong, naming the argument
    bool help = false;
};

ParsedOptions ParseDesktopOptions(std::span<const std::string_view> args);
std::string_view DesktopUsage();

}  // namespace Desktop

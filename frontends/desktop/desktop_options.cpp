/*
 * Turns the command line into a settled set of options, an error text or a request for help, and
 * works out the window size and data folder that go with them. Arguments are read left to right in
 * one pass, each value checked as it is met; rules about combinations come after the pass. The
 * first problem found ends the parse. The environment is not read here: DefaultDataDir works from
 * the values its caller hands in.
 */
#include "frontends/desktop/desktop_options.h"

#include <algorithm>
#include <charconv>

namespace Desktop {

namespace {

// The whole text must be a number in range. from_chars reports overflow through ec and stops at
// the first character that does not fit, so "12x" leaves end short of the text's end and is
// refused, as are an empty text and a leading plus.
std::optional<int> ParseInt(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

ParsedOptions Fail(std::string message) {
    ParsedOptions result;
    result.error = std::move(message);
    return result;
}

}  // namespace

std::string_view DesktopUsage() {
    return "usage: edgefall [--content DIR] [--data-dir DIR] [--reset-progress] [--size WxH] [--screenshot FILE "
           "[--frames N] [--swipes SEQ]] [--frame-stats] [--edit FILE]\n";
}

ParsedOptions ParseDesktopOptions(std::span<const std::string_view> args) {
    DesktopOptions options;
    bool framesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help wins over whatever follows it, but a mistake in an earlier argument has already
        // returned its error.
        if (arg == "--help" || arg == "-h") {
            ParsedOptions result;
            result.help = true;
            return result;
        }
        if (arg == "--reset-progress") {
            options.resetProgress = true;
            continue;
        }
        if (arg == "--frame-stats") {
            options.frameStats = true;
            continue;
        }
        const bool takesValue = arg == "--content" || arg == "--data-dir" || arg == "--screenshot" ||
                                arg == "--frames" || arg == "--size" || arg == "--edit" || arg == "--swipes";
        if (!takesValue) return Fail("unknown option \"" + std::string(arg) + "\"");
        // An empty value is refused because an empty folder or swipe string means, further on,
        // that the option was not given.
        if (i + 1 >= args.size() || args[i + 1].empty()) return Fail(std::string(arg) + " needs a value");
        const std::string_view value = args[++i];
        if (arg == "--content") {
            options.contentDir = std::filesystem::path(value);
        } else if (arg == "--data-dir") {
            options.dataDir = std::filesystem::path(value);
        } else if (arg == "--edit") {
            options.editFile = std::filesystem::path(value);
        } else if (arg == "--screenshot") {
            options.screenshot = std::filesystem::path(value);
        } else if (arg == "--swipes") {
            if (value.find_first_not_of("UDLR") != std::string_view::npos) {
                return Fail("--swipes takes the letters U, D, L and R only, not \"" + std::string(value) + "\"");
            }
            options.swipes = std::string(value);
        } else if (arg == "--frames") {
            const auto frames = ParseInt(value, 1, 1000000);
            if (!frames)
                return Fail("--frames takes a whole number from 1 to 1000000, not \"" + std::string(value) + "\"");
            options.frames = *frames;
            framesGiven = true;
        } else {
            // Only --size is left for this branch. 540x960 splits at the first x into 540 and 960;
            // 540x960x2 leaves 960x2 as the height, which ParseInt refuses.
            const size_t x = value.find('x');
            const auto w = x == std::string_view::npos ? std::nullopt : ParseInt(value.substr(0, x), 16, 8192);
            const auto h = x == std::string_view::npos ? std::nullopt : ParseInt(value.substr(x + 1), 16, 8192);
            if (!w || !h)
                return Fail("--size takes WIDTHxHEIGHT, each from 16 to 8192, not \"" + std::string(value) + "\"");
            options.width = *w;
            options.height = *h;
            options.sizeGiven = true;
        }
    }
    // Combinations are checked after the loop so that the order of the options does not matter.
    // framesGiven is needed because frames starts at 1, so --frames 1 would look like no option at
    // all.
    if (framesGiven && !options.screenshot) return Fail("--frames is only meaningful with --screenshot");
    if (!options.swipes.empty() && !options.screenshot) return Fail("--swipes is only meaningful with --screenshot");
    if (options.resetProgress && options.editFile) return Fail("--reset-progress is not meaningful with --edit");
    if (options.frameStats && options.editFile) return Fail("--frame-stats is not meaningful with --edit");
    ParsedOptions result;
    result.options = options;
    return result;
}

std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home) {
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "edgefall";
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "edgefall";
    return {};
}

WindowSize FitWindow(WindowSize wanted, WindowSize area) {
    // A title bar and the window's frame take about this share of the area's height.
    constexpr double kDecoration = 0.92;
    if (area.width <= 0 || area.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
    // One scale for both sides keeps the shape, and the 1.0 prevents growing. 540 x 960 in an area
    // of 1366 x 768 gives the smallest of 1, 2.53 and 706.56 / 960 = 0.736, so 397 x 706 once the
    // fractions are cut off.
    const double scale = std::min({1.0, area.width / static_cast<double>(wanted.width),
                                   area.height * kDecoration / static_cast<double>(wanted.height)});
    return {std::max(1, static_cast<int>(wanted.width * scale)), std::max(1, static_cast<int>(wanted.height * scale))};
}

}  // namespace Desktop

/*
 * Turns the argument list into a HeadlessOptions, a help request or an error message.
 * ParseHeadlessOptions walks the arguments once: a flag sets its field, an option with a value
 * also consumes the argument after it, and the first bad argument ends the parse through Fail. The
 * number parsers return nothing for text that is not wholly a number in range, and the caller
 * words the message. An option given twice keeps its last value.
 */
#include "frontends/headless/headless_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/analytics_key_reader.h"

namespace Headless {
namespace {

// The whole text or nothing. from_chars stops at the first character it cannot use, so "12x" fails
// the end check, while empty text, a leading space or plus sign, and a number too large for Int
// fail by error code. For an unsigned Int a minus sign is refused too, so "-1" does not wrap round
// to a huge seed.
template <class Int>
std::optional<Int> ParseInt(std::string_view text, Int min, Int max) {
    Int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

// A number in [0, 1]; the text must be all number.
std::optional<double> ParseFraction(std::string_view text) {
    // strtod reads the C locale's numbers.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // strtod accepts "nan" and "inf" and stops at the first character that does not fit, so "0.25"
    // passes while "0.25s" and "1.5" do not. Empty text needs its own check: its end is also its
    // start, so it would pass as 0.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0 || value > 1) {
        return std::nullopt;
    }
    return value;
}

// Leaves `options` absent, which is how the caller tells an error from a finished parse.
ParsedHeadlessOptions Fail(std::string message) {
    ParsedHeadlessOptions result;
    result.error = std::move(message);
    return result;
}

std::string Quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

}  // namespace

std::string_view HeadlessUsage() {
    return "usage: edgefall-headless [--content DIR] [--levels FILE] [--data-dir DIR] [--seed N] [--dt SECONDS]\n"
           "                         [--swipes SEQ] [--random-swipes N] [--follow-hints SHARE] [--give-up N]\n"
           "                         [--max-frames N] [--reset-progress] [--replay LEVEL] [--analytics-endpoint URL]\n"
           "       edgefall-headless [--data-dir DIR] --export-progress | --import-progress CODE\n"
           "  SEQ: the letters U, D, L, R (up, down, left, right on the screen), Z (undo), X (restart), H (hint),\n"
           "       F (follow a hint: ask for one and take it)\n";
}

ParsedHeadlessOptions ParseHeadlessOptions(std::span<const std::string_view> args) {
    HeadlessOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help wins over everything after it but not over an earlier mistake: "--help --bogus"
        // asks for help, "--bogus --help" is an error.
        if (arg == "--help" || arg == "-h") {
            ParsedHeadlessOptions result;
            result.help = true;
            return result;
        }
        if (arg == "--reset-progress") {
            options.resetProgress = true;
            continue;
        }
        if (arg == "--export-progress") {
            options.exportProgress = true;
            continue;
        }
        // Keep this list and the chain below in step: the last branch takes whatever is left, so
        // an option added only here would be read as --max-frames.
        const bool takesValue = arg == "--content" || arg == "--levels" || arg == "--data-dir" || arg == "--seed" ||
                                arg == "--dt" || arg == "--swipes" || arg == "--random-swipes" ||
                                arg == "--follow-hints" || arg == "--give-up" || arg == "--max-frames" ||
                                arg == "--replay" || arg == "--analytics-endpoint" || arg == "--import-progress";
        if (!takesValue) return Fail("unknown option " + Quoted(arg));
        // An empty value counts as a missing one, so "--swipes" followed by an empty argument is
        // an error.
        if (i + 1 >= args.size() || args[i + 1].empty()) return Fail(std::string(arg) + " needs a value");
        // Steps onto the value, so that the loop's own increment lands on the next option.
        const std::string_view value = args[++i];
        if (arg == "--content") {
            options.contentDir = std::filesystem::path(value);
        } else if (arg == "--levels") {
            options.levelsFile = std::filesystem::path(value);
        } else if (arg == "--data-dir") {
            options.dataDir = std::filesystem::path(value);
        } else if (arg == "--seed") {
            const auto seed = ParseInt<uint64_t>(value, 0, UINT64_MAX);
            if (!seed) return Fail("--seed takes a whole number from 0 up, not " + Quoted(value));
            options.seed = *seed;
        } else if (arg == "--dt") {
            const auto seconds = ParseFraction(value);
            // ParseFraction lets 0 through, which is a valid share but not a frame length.
            if (!seconds || *seconds == 0) {
                return Fail("--dt takes seconds above 0 and at most 1, not " + Quoted(value));
            }
            options.frameDelta = static_cast<float>(*seconds);
        } else if (arg == "--swipes") {
            if (value.find_first_not_of("UDLRZXHF") != std::string_view::npos) {
                return Fail("--swipes takes the letters U, D, L, R, Z, X, H and F only, not " + Quoted(value));
            }
            options.swipes = std::string(value);
        } else if (arg == "--random-swipes") {
            const auto count = ParseInt<int64_t>(value, 0, 100000000);
            if (!count) return Fail("--random-swipes takes a whole number from 0 to 100000000, not " + Quoted(value));
            options.randomSwipes = *count;
        } else if (arg == "--follow-hints") {
            const auto share = ParseFraction(value);
            if (!share) return Fail("--follow-hints takes a share from 0 to 1, not " + Quoted(value));
            options.followHints = *share;
        } else if (arg == "--give-up") {
            const auto count = ParseInt<int64_t>(value, 1, INT64_MAX);
            if (!count) return Fail("--give-up takes a whole number from 1 up, not " + Quoted(value));
            options.giveUp = *count;
        } else if (arg == "--analytics-endpoint") {
            // The text that Endpoint returns is kept, not the argument itself. An empty result is
            // refused as well, because an empty analyticsEndpoint means the content's own.
            std::optional<std::string> url = Engine::AnalyticsKeyRead::Endpoint(std::string(value));
            if (!url || url->empty()) {
                return Fail("--analytics-endpoint takes an https:// address, or http:// to this machine, not " +
                            Quoted(value));
            }
            options.analyticsEndpoint = std::move(*url);
        } else if (arg == "--import-progress") {
            options.importProgress = std::string(value);
        } else if (arg == "--replay") {
            const auto level = ParseInt<int32_t>(value, 1, INT32_MAX);
            if (!level) return Fail("--replay takes a level number from 1 up, not " + Quoted(value));
            options.replayLevel = *level;
        } else {
            const auto frames = ParseInt<int64_t>(value, 1, INT64_MAX);
            if (!frames) return Fail("--max-frames takes a whole number from 1 up, not " + Quoted(value));
            options.maxFrames = *frames;
        }
    }
    // Checked after the loop, so the order in which the two were given does not matter.
    if (options.exportProgress && options.importProgress)
        return Fail("--export-progress and --import-progress cannot be given together");
    ParsedHeadlessOptions result;
    result.options = options;
    return result;
}

}  // namespace Headless

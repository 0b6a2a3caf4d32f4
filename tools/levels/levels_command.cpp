/*
 * Turns the words of a command line into one of six level tools and an exit code: checking,
 * solving, generating, drawing, charting difficulty and showing where players stop.
 * LevelsCommand::Run routes log messages to the error stream, then RunCommand picks the handler by
 * the first word. A handler parses its words, reads its input and writes results to `out` and
 * complaints to `err`. Check and ReportCurve share ReportAll, which also finds copies, while Solve
 * judges a single level through Report. Bad usage or unreadable input gives kCannotRun; kProblem
 * means the command ran but a level, or the generation, fell short.
 */
#include "tools/levels/levels_command.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "rules/board.h"
#include "rules/position.h"
#include "tools/levels/difficulty_chart.h"
#include "tools/levels/layout_drawing.h"
#include "tools/levels/layout_generator.h"
#include "tools/levels/layout_symmetry.h"
#include "tools/levels/level_file.h"
#include "tools/levels/level_report.h"
#include "tools/levels/play_funnel.h"
#include "tools/levels/scoped_log_sink.h"

namespace Tools {
namespace {

// Nothing is parsed from this text: the accepted words are the sets each handler passes to Parse,
// so a new option has to be added in both places.
constexpr std::string_view kUsage =
    "usage:\n"
    "  edgefall-levels check FILE [--json] [--cubes-push|--no-cubes-push]\n"
    "  edgefall-levels solve FILE --level N [--cubes-push|--no-cubes-push]\n"
    "  edgefall-levels generate --size WxH --cubes N [--holes K] [--min-swipes M] [--seed S] [--count C]\n"
    "                  [--cubes-push|--no-cubes-push]\n"
    "  edgefall-levels show FILE [--level N]\n"
    "  edgefall-levels report FILE [--svg OUT] [--cubes-push|--no-cubes-push]\n"
    "  edgefall-levels funnel FILE... [--svg OUT]\n";

// Flags and options are stored with their leading dashes, and option values as raw text, so each
// handler converts and range-checks the values it uses. A repeated option keeps its last value.
struct Arguments {
    std::vector<std::string> positional;
    std::set<std::string> flags;
    std::map<std::string, std::string> options;
};

// Words starting with "--" must be one of the command's flags or options; an option takes the
// next word as its value.
std::optional<Arguments> Parse(const std::vector<std::string>& words, const std::set<std::string>& flags,
                               const std::set<std::string>& options, std::string& error) {
    Arguments arguments;
    // Starts at 1 because word 0 is the command's own name, which is needed only for the error
    // message.
    for (size_t k = 1; k < words.size(); ++k) {
        const std::string& word = words[k];
        // rfind with position 0 can match only at the start, so this is a prefix test. A word with
        // a single dash, such as "-5", counts as positional here.
        if (word.rfind("--", 0) != 0) {
            arguments.positional.push_back(word);
        } else if (flags.count(word) != 0) {
            arguments.flags.insert(word);
        } else if (options.count(word) != 0) {
            if (k + 1 == words.size()) {
                error = word + " needs a value";
                return std::nullopt;
            }
            // The increment consumes the value, so the loop doesn't look at it again. The value is
            // taken whatever it looks like: after "--svg", even "--level" would be read as the
            // file name.
            arguments.options[word] = words[++k];
        } else {
            error = "unknown option " + word + " for " + words[0];
            return std::nullopt;
        }
    }
    return arguments;
}

// Accepts text that is a number from its first character to its last. from_chars skips no spaces
// and takes no plus sign, and for an unsigned type no minus sign either. Out-of-range values fail
// instead of wrapping.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    // The stop position catches trailing characters: "12a" parses as 12 but stops before the "a",
    // so it is refused.
    if (failure != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// A whole number option at least `minimum`; `fallback` when absent.
std::optional<int32_t> IntegerOption(const Arguments& arguments, const std::string& name, int32_t fallback,
                                     int32_t minimum, std::string& error) {
    auto found = arguments.options.find(name);
    // The fallback is not held to `minimum`, so a caller can pass 0 with a minimum of 1 when it
    // has already made sure the option is present.
    if (found == arguments.options.end()) return fallback;
    auto value = ParseNumber<int32_t>(found->second);
    if (!value || *value < minimum) {
        error = name + " takes a whole number of at least " + std::to_string(minimum) + ", not '" + found->second + "'";
        return std::nullopt;
    }
    return value;
}

// Splits at the first 'x', so "5x6" gives width 5 and height 6, while "5x6x7" fails because "6x7"
// is not a whole number. Zero and negative sizes get through here; Generate hands the size to
// CheckRequest afterwards.
std::optional<Engine::Int2> ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    auto width = ParseNumber<int32_t>(text.substr(0, cross));
    auto height = ParseNumber<int32_t>(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return Engine::Int2{*width, *height};
}

// Returns the exit code so that a handler can report and leave in one statement.
int UsageError(std::ostream& err, const std::string& error) {
    err << "edgefall-levels: " << error << "\n" << kUsage;
    return LevelsCommand::kCannotRun;
}

// The cubes-push flag of the command line, or the game's cube settings without one.
std::optional<bool> CubesPush(const Arguments& arguments, std::ostream& err) {
    const bool on = arguments.flags.count("--cubes-push") != 0;
    const bool off = arguments.flags.count("--no-cubes-push") != 0;
    if (on && off) {
        UsageError(err, "give only one of --cubes-push and --no-cubes-push");
        return std::nullopt;
    }
    // With exactly one flag given, `on` alone is the answer: it is false when the flag was
    // --no-cubes-push.
    if (on || off) return on;
    std::string error;
    auto shipped = ShippedCubesPush(error);
    if (!shipped) {
        // ShippedCubesPush silences the log while it reads the settings, so the reason would be
        // lost if it were not printed here.
        err << "edgefall-levels: cannot read the cube settings: " << error
            << " (give --cubes-push or --no-cubes-push)\n";
    }
    return shipped;
}

// The loader has logged its message already when the file cannot be read.
std::optional<LevelFile> LoadFile(const std::string& path) {
    // The text is dropped on purpose: the log sink set up in Run has put the loader's message on
    // the error stream, and printing it again would double it.
    std::string error;
    return LevelFile::Load(path, error);
}

// The 1-based level of --level, which must be in the file.
std::optional<int32_t> LevelOption(const Arguments& arguments, const std::string& path, const LevelFile& file,
                                   std::string& error) {
    // An absent option would come back as 0, which is not a level, so callers must test for
    // --level first.
    auto level = IntegerOption(arguments, "--level", 0, 1, error);
    if (!level) return std::nullopt;
    if (*level > static_cast<int32_t>(file.levels.size())) {
        error =
            path + " has no level " + std::to_string(*level) + " (it holds " + std::to_string(file.levels.size()) + ")";
        return std::nullopt;
    }
    return level;
}

// `level` is 1-based and must lie within the file, as the index is not checked here. An entry
// without a layout is reported with the loader's reason and is never searched.
LevelReport Report(const LevelFile& file, int32_t level, bool cubesPush) {
    const LevelFileEntry& entry = file.levels[static_cast<size_t>(level - 1)];
    if (!entry.layout) return LevelReport::ForInvalid(level, entry.invalidReason);
    return LevelReport::ForLayout(level, *entry.layout, cubesPush);
}

// Every level of the file, each a copy of the first earlier level that is the same puzzle.
std::vector<LevelReport> ReportAll(const LevelFile& file, bool cubesPush) {
    std::vector<LevelReport> reports;
    // Maps a canonical form to the first level that has it. The size is part of the key because
    // equal code lists can belong to boards of different shapes, such as 2x6 and 3x4 with 12 cells
    // each.
    std::map<std::pair<std::pair<int32_t, int32_t>, std::vector<int32_t>>, int32_t> firstOfEach;
    for (int32_t level = 1; level <= static_cast<int32_t>(file.levels.size()); ++level) {
        reports.push_back(Report(file, level, cubesPush));
        const auto& layout = file.levels[static_cast<size_t>(level - 1)].layout;
        // An invalid level has no canonical form, so it can neither be a copy nor be copied.
        if (!layout) continue;
        const Rules::BoardLayout canonical = CanonicalLayout(*layout);
        auto [first, added] =
            firstOfEach.try_emplace({{canonical.Size().x, canonical.Size().y}, canonical.Codes()}, level);
        // try_emplace leaves an existing entry alone, so copies point at the first level and not
        // at each other: if levels 2, 5 and 7 are the same puzzle, both 5 and 7 name 2.
        if (!added) reports.back().copyOf = first->second;
    }
    return reports;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto arguments = Parse(args, {"--json", "--cubes-push", "--no-cubes-push"}, {}, error);
    if (!arguments) return UsageError(err, error);
    if (arguments->positional.size() != 1) return UsageError(err, "check takes one level file");
    const std::string& path = arguments->positional[0];
    auto file = LoadFile(path);
    if (!file) return LevelsCommand::kCannotRun;
    auto cubesPush = CubesPush(*arguments, err);
    if (!cubesPush) return LevelsCommand::kCannotRun;

    const bool json = arguments->flags.count("--json") != 0;
    int passed = 0;
    // ReportAll finishes the whole file before the first line is printed, so a slow level delays
    // all the output.
    for (const LevelReport& report : ReportAll(*file, *cubesPush)) {
        passed += report.Passes() ? 1 : 0;
        out << (json ? report.JsonLine() : report.TextLine(path)) << "\n";
    }
    const auto total = static_cast<int>(file->levels.size());
    // The summary is left out in JSON mode, so that every line of the output is one JSON object.
    if (!json) {
        out << path << ": " << total << (total == 1 ? " level, " : " levels, ") << passed << " solvable and unique, "
            << total - passed << " with problems (cubes " << (*cubesPush ? "push" : "do not push") << ")\n";
    }
    return passed == total ? LevelsCommand::kOk : LevelsCommand::kProblem;
}

// Takes its list by value because it sorts it. An empty list gives 0, which is what the table
// shows for a group with nothing measured.
template <class Figure>
double Median(std::vector<Figure> figures) {
    if (figures.empty()) return 0;
    std::sort(figures.begin(), figures.end());
    const size_t middle = figures.size() / 2;
    if (figures.size() % 2 == 1) return static_cast<double>(figures[middle]);
    // For an even count, the mean of the two middle values: 3, 5, 8, 10 gives (5 + 8) / 2 = 6.5.
    // Converting before adding keeps the half and avoids overflow in large 64-bit solution counts.
    return (static_cast<double>(figures[middle - 1]) + static_cast<double>(figures[middle])) / 2;
}

std::string Fixed(double value, int decimals) {
    // snprintf cuts off what does not fit in 31 characters; the largest 64-bit count has 20
    // digits, so the table's solution counts fit.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// One row per ten levels: the medians of the difficulty figures, for a glance at the curve.
void PrintDifficultyTable(const std::vector<LevelReport>& reports, std::ostream& out) {
    out << "levels     swipes  dead ends  solutions  branching  problems\n";
    for (size_t first = 0; first < reports.size(); first += 10) {
        // `last` is one past the group, and the final group may be short: 25 levels give the rows
        // 1-10, 11-20 and 21-25.
        const size_t last = std::min(reports.size(), first + 10);
        std::vector<size_t> swipes;
        std::vector<double> deadShare;
        std::vector<uint64_t> solutions;
        std::vector<double> branching;
        int problems = 0;
        for (size_t k = first; k < last; ++k) {
            const LevelReport& report = reports[k];
            // A copy of an earlier level counts as a problem, yet if it is solved its figures
            // still enter the medians, because the next test asks for Solved and not Passes.
            if (!report.Passes()) ++problems;
            if (!report.Solved()) continue;
            swipes.push_back(report.solution.swipes.size());
            // A solved level whose positions were not measured adds its swipes but nothing to the
            // other three columns, so the medians of one row can rest on different numbers of
            // levels.
            if (!report.difficulty) continue;
            // A percentage worked out in doubles, since dividing the counts as integers would give
            // 0 for nearly all levels. 14 dead ends among 120 positions make 11.67, printed as 12%
            // if it is the median.
            deadShare.push_back(100.0 * static_cast<double>(report.difficulty->deadEnds) /
                                static_cast<double>(report.difficulty->positions));
            solutions.push_back(report.difficulty->solutions);
            branching.push_back(report.difficulty->branching);
        }
        std::string range = std::to_string(first + 1) + "-" + std::to_string(last);
        // The widths line up with the header line: columns start at 11, 19, 30, 41 and 52, so a
        // change to the header needs the same change here. Taking the maximum means that a long
        // value pushes the row to the right instead of being cut.
        range.resize(std::max<size_t>(range.size(), 9), ' ');
        std::string row = range + "  " + Fixed(Median(swipes), 1);
        row.resize(std::max<size_t>(row.size(), 19), ' ');
        row += Fixed(Median(deadShare), 0) + "%";
        row.resize(std::max<size_t>(row.size(), 30), ' ');
        row += Fixed(Median(solutions), 0);
        row.resize(std::max<size_t>(row.size(), 41), ' ');
        row += Fixed(Median(branching), 2);
        row.resize(std::max<size_t>(row.size(), 52), ' ');
        out << row << problems << "\n";
    }
    out << "(medians per ten levels; dead ends as a share of the reachable positions)\n";
}

// Writes an SVG document to the file of --svg, when given; false when it cannot.
bool WriteChart(const Arguments& arguments, const std::string& svg, std::ostream& out, std::ostream& err) {
    const auto file = arguments.options.find("--svg");
    // No --svg is a success, so callers can call this without testing for the option.
    if (file == arguments.options.end()) return true;
    std::ofstream chart(file->second, std::ios::binary | std::ios::trunc);
    chart << svg;
    // Closing before the test matters: buffered text may reach the disk only now, and a failed
    // flush or a file that never opened both show up in the stream's state.
    chart.close();
    if (!chart) {
        err << "edgefall-levels: cannot write the chart to " << file->second << "\n";
        return false;
    }
    out << "chart written to " << file->second << "\n";
    return true;
}

int ReportCurve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto arguments = Parse(args, {"--cubes-push", "--no-cubes-push"}, {"--svg"}, error);
    if (!arguments) return UsageError(err, error);
    if (arguments->positional.size() != 1) return UsageError(err, "report takes one level file");
    const std::string& path = arguments->positional[0];
    auto file = LoadFile(path);
    if (!file) return LevelsCommand::kCannotRun;
    auto cubesPush = CubesPush(*arguments, err);
    if (!cubesPush) return LevelsCommand::kCannotRun;

    const std::vector<LevelReport> reports = ReportAll(*file, *cubesPush);
    const bool allPass = std::all_of(reports.begin(), reports.end(), [](const LevelReport& r) { return r.Passes(); });
    // The table goes out before the chart is written, so the figures are still seen when the chart
    // file cannot be written.
    PrintDifficultyTable(reports, out);
    const std::string chart = DifficultyChartSvg(reports, path + ": " + std::to_string(reports.size()) + " levels");
    // A failed write outranks problem levels: the result is kCannotRun even if some levels did not
    // pass.
    if (!WriteChart(*arguments, chart, out, err)) return LevelsCommand::kCannotRun;
    return allPass ? LevelsCommand::kOk : LevelsCommand::kProblem;
}

// Reads play data and not a level file, so it needs no cube settings. It has no kProblem result:
// where players stop is information, not a failure.
int Funnel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto arguments = Parse(args, {}, {"--svg"}, error);
    if (!arguments) return UsageError(err, error);
    if (arguments->positional.empty()) return UsageError(err, "funnel takes one or more files of play data");
    const std::optional<PlayFunnel> funnel = ReadPlayFunnel(arguments->positional, error);
    if (!funnel) {
        // Printed without the usage text, because the command line was well formed and the trouble
        // is in the data files.
        err << "edgefall-levels: " << error << "\n";
        return LevelsCommand::kCannotRun;
    }
    out << FunnelTable(*funnel);
    const std::string title = std::to_string(funnel->players) + " player(s): where they stop";
    return WriteChart(*arguments, FunnelChartSvg(*funnel, title), out, err) ? LevelsCommand::kOk
                                                                            : LevelsCommand::kCannotRun;
}

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto arguments = Parse(args, {"--cubes-push", "--no-cubes-push"}, {"--level"}, error);
    if (!arguments) return UsageError(err, error);
    if (arguments->positional.size() != 1) return UsageError(err, "solve takes one level file");
    if (arguments->options.count("--level") == 0) return UsageError(err, "solve needs --level N");
    const std::string& path = arguments->positional[0];
    auto file = LoadFile(path);
    if (!file) return LevelsCommand::kCannotRun;
    auto cubesPush = CubesPush(*arguments, err);
    if (!cubesPush) return LevelsCommand::kCannotRun;
    // The level can be checked only once the file is loaded, since the upper bound is its number
    // of levels. That is why this usage error comes after the loading.
    auto level = LevelOption(*arguments, path, *file, error);
    if (!level) return UsageError(err, error);

    const LevelReport report = Report(*file, *level, *cubesPush);
    // Has to come before the switch: an invalid level was never searched, so its outcome means
    // nothing. Its message goes to `err`, which leaves `out` for answers of the search.
    if (!report.Valid()) {
        err << report.TextLine(path) << "\n";
        return LevelsCommand::kProblem;
    }
    switch (report.solution.outcome) {
    case Rules::SolveOutcome::Solved: out << Rules::Letters(report.solution.swipes) << "\n"; return LevelsCommand::kOk;
    case Rules::SolveOutcome::Unsolvable: out << "unsolvable\n"; break;
    // Reaching the limit proves nothing either way, so it is worded apart from "unsolvable",
    // though both return kProblem.
    case Rules::SolveOutcome::LimitReached:
        out << "search limit reached after " << report.solution.states << " states\n";
        break;
    }
    return LevelsCommand::kProblem;
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto arguments = Parse(args, {"--cubes-push", "--no-cubes-push"},
                           {"--size", "--cubes", "--holes", "--min-swipes", "--seed", "--count"}, error);
    if (!arguments) return UsageError(err, error);
    if (!arguments->positional.empty()) return UsageError(err, "generate takes no file");
    if (arguments->options.count("--size") == 0 || arguments->options.count("--cubes") == 0) {
        return UsageError(err, "generate needs --size WxH and --cubes N");
    }
    GenerateRequest request;
    auto size = ParseSize(arguments->options["--size"]);
    if (!size) return UsageError(err, "--size takes WxH, such as 5x6, not '" + arguments->options["--size"] + "'");
    request.size = *size;
    // Each step runs only if the one before it succeeded, so `error` keeps the first message and
    // testing `count` covers all four. With "--holes -1", `holes` is empty, the later two are
    // skipped and the message names --holes. The fallback 0 for --cubes is not reached, as its
    // presence was checked above.
    auto cubes = IntegerOption(*arguments, "--cubes", 0, 1, error);
    auto holes = cubes ? IntegerOption(*arguments, "--holes", 0, 0, error) : std::nullopt;
    auto minSwipes = holes ? IntegerOption(*arguments, "--min-swipes", 1, 1, error) : std::nullopt;
    auto count = minSwipes ? IntegerOption(*arguments, "--count", 1, 1, error) : std::nullopt;
    if (!count) return UsageError(err, error);
    request.cubes = *cubes;
    request.holes = *holes;
    request.minSwipes = *minSwipes;
    request.count = *count;
    // Parsed apart from the others because a seed uses the full unsigned 64-bit range, beyond what
    // IntegerOption holds. Without the option the request keeps its default seed of 1.
    if (auto seed = arguments->options.find("--seed"); seed != arguments->options.end()) {
        auto value = ParseNumber<uint64_t>(seed->second);
        if (!value) return UsageError(err, "--seed takes a whole number of at least 0, not '" + seed->second + "'");
        request.seed = *value;
    }
    // Checked before the cube settings are read, so `cubesPush` still has its default value here.
    if (auto invalid = LayoutGenerator::CheckRequest(request); !invalid.empty()) return UsageError(err, invalid);
    auto cubesPush = CubesPush(*arguments, err);
    if (!cubesPush) return LevelsCommand::kCannotRun;
    request.cubesPush = *cubesPush;

    // Each layout goes out as soon as it is found, so a long request shows its progress and a
    // stopped one keeps what it found; the file is closed when at least one layout came out.
    bool any = false;
    // The callback has already written the layouts, so only the error of the result is used below.
    // `any` must change after the entry is written: it decides both the opening text and whether
    // the entry is preceded by a comma.
    const GenerateResult result = LayoutGenerator::Generate(request, [&](const Rules::BoardLayout& layout) {
        if (!any) out << StoredLevelsBegin();
        out << StoredLevelsEntry(layout, !any) << std::flush;
        any = true;
    });
    // Nothing at all is written when no layout was found, because an opening and an ending alone
    // would not load as a level file.
    if (any) out << StoredLevelsEnd() << std::flush;
    // Layouts found before the generator gave up still form a complete file on `out`; the exit
    // code alone tells a script that there are fewer than it asked for.
    if (!result.error.empty()) {
        err << "edgefall-levels: generate: " << result.error << "\n";
        return LevelsCommand::kProblem;
    }
    return LevelsCommand::kOk;
}

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto arguments = Parse(args, {}, {"--level"}, error);
    if (!arguments) return UsageError(err, error);
    if (arguments->positional.size() != 1) return UsageError(err, "show takes one level file");
    const std::string& path = arguments->positional[0];
    auto file = LoadFile(path);
    if (!file) return LevelsCommand::kCannotRun;

    int result = LevelsCommand::kOk;
    // An invalid level is noted in `result` and drawing goes on, so one bad level does not hide
    // those after it. The caller must pass a level that is in the file.
    auto draw = [&](int32_t level) {
        const LevelFileEntry& entry = file->levels[static_cast<size_t>(level - 1)];
        if (entry.layout) {
            out << DrawLayout(*entry.layout);
        } else {
            err << LevelReport::ForInvalid(level, entry.invalidReason).TextLine(path) << "\n";
            result = LevelsCommand::kProblem;
        }
    };
    if (arguments->options.count("--level") != 0) {
        auto level = LevelOption(*arguments, path, *file, error);
        if (!level) return UsageError(err, error);
        draw(*level);
        return result;
    }
    // Every level under a heading of its number, with an empty line between levels.
    for (int32_t level = 1; level <= static_cast<int32_t>(file->levels.size()); ++level) {
        // The heading goes to `out` even for an invalid level, whose reason goes to `err`, so the
        // numbering of the drawings has no gaps.
        out << (level > 1 ? "\n" : "") << "level " << level << "\n";
        draw(level);
    }
    return result;
}

// Handlers receive the whole list, command name included, because Parse expects it as word 0.
// Asking for help prints the usage to `out` and succeeds, while the same text after a mistake goes
// to `err`.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "no command given");
    const std::string& command = args[0];
    if (command == "check") return Check(args, out, err);
    if (command == "solve") return Solve(args, out, err);
    if (command == "generate") return Generate(args, out, err);
    if (command == "show") return Show(args, out, err);
    if (command == "report") return ReportCurve(args, out, err);
    if (command == "funnel") return Funnel(args, out, err);
    if (command == "--help" || command == "help") {
        out << kUsage;
        return LevelsCommand::kOk;
    }
    return UsageError(err, "unknown command '" + command + "'");
}

}  // namespace

int LevelsCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The loaders' warnings and errors name the file and the place; they go to the error stream
    // as they are found.
    const ScopedLogSink toErrorStream([&err](Engine::LogSeverity severity, std::string_view message) {
        if (severity != Engine::LogSeverity::Information) err << message << "\n";
    });
    // Exceptions derived from std::exception, such as running out of memory in a search, become a
    // message and an exit code here instead of ending the program.
    try {
        return RunCommand(args, out, err);
    } catch (const std::exception& e) {
        err << "edgefall-levels: " << e.what() << "\n";
        return kCannotRun;
    }
}

}  // namespace Tools

#pragma once
// The edgefall-levels command line: check, solve, generate, show and report on level files.
//
//   edgefall-levels check FILE [--json] [--cubes-push|--no-cubes-push]
//   edgefall-levels solve FILE --level N [--cubes-push|--no-cubes-push]
//   edgefall-levels generate --size WxH --cubes N [--holes K] [--min-swipes M] [--seed S] [--count C]
//                            [--cubes-push|--no-cubes-push]
//   edgefall-levels show FILE [--level N]
//   edgefall-levels report FILE [--svg OUT] [--cubes-push|--no-cubes-push]
//   edgefall-levels funnel FILE... [--svg OUT]
//
// `report` prints the difficulty figures per ten levels and, with --svg, draws the whole curve
// as an SVG chart (tools/levels/difficulty_chart.h). `funnel` reads collected play data (the
// OpenTelemetry logs an endpoint received, or the game's local record) and prints, per level,
// where players stop (tools/levels/play_funnel.h); --svg draws it.
//
// generate writes each layout as it is found, at most LayoutGenerator::kMaxCount of them; when it
// finds too few, what it found is still a loadable file.
//
// Exit codes: 0 done; 1 a level is invalid or not proven solvable, or generate found too few
// layouts; 2 the file cannot be read, or the command line is wrong. Without a cubes-push flag the
// game's cube settings decide whether a pushed cube pushes the next one. The solver stops at its
// limits (rules/solver.h: 2,000,000 positions or 256 MB of them) and reports "search limit
// reached"; such a level counts as a problem, as it is not proven solvable.

#include <ostream>
#include <string>
#include <vector>

namespace Tools {

class LevelsCommand {
public:
    static constexpr int kOk = 0;
    static constexpr int kProblem = 1;
    static constexpr int kCannotRun = 2;

    // `args` are the words after the program's name.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Tools

// How fast the level solver searches: positions per second on boards of growing size, the time
// to check every level of the shipped level list, and what the hint planner costs a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/hint_planner.h"
#include "rules/position.h"
#include "rules/solver.h"
#include "tools/levels/level_file.h"
#include "tools/levels/level_report.h"
#include "tools/levels/seeded_random.h"

namespace {

using Settings::Levels::CellCode;

// A fixed random board of the given side: a cube on every fourth cell, a few holes. It need not be
// solvable; the search then visits every position it can reach, which is what is measured.
Rules::BoardLayout BenchBoard(int32_t side) {
    Tools::SeededRandom random(7);
    std::vector<int32_t> codes(static_cast<size_t>(side * side), CellCode::Floor);
    auto place = [&](int32_t code, int32_t count) {
        while (count > 0) {
            auto& cell = codes[random.Below(codes.size())];
            if (cell != CellCode::Floor) continue;
            cell = code;
            --count;
        }
    };
    place(CellCode::Player, 1);
    place(CellCode::Empty, side / 2);
    place(CellCode::Cube, side * side / 4);
    return Rules::BoardLayout({side, side}, codes);
}

void BM_SolverStatesPerSecond(benchmark::State& state) {
    const auto layout = BenchBoard(static_cast<int32_t>(state.range(0)));
    const Rules::Board board(layout, false);
    const auto start = Rules::Position::FromLayout(layout);
    size_t states = 0;
    for (auto _ : state) {
        auto solution = Rules::Solve(board, start);
        states += solution.states;
        benchmark::DoNotOptimize(solution);
    }
    state.counters["states"] =
        benchmark::Counter(static_cast<double>(states) / static_cast<double>(state.iterations()));
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverStatesPerSecond)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

// What `edgefall-levels check content/levels.json` does: load the file through the level list
// loader, then judge and solve every level with the shipped cube settings.
void BM_CheckShippedLevelFile(benchmark::State& state) {
    std::string error;
    const auto cubesPush = Tools::ShippedCubesPush(error);
    if (!cubesPush) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string path = EDGEFALL_CONTENT_DIR "/levels.json";
    size_t levels = 0;
    for (auto _ : state) {
        auto file = Tools::LevelFile::Load(path, error);
        if (!file) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (size_t k = 0; k < file->levels.size(); ++k) {
            const auto& entry = file->levels[k];
            const auto level = static_cast<int32_t>(k + 1);
            auto report = entry.layout ? Tools::LevelReport::ForLayout(level, *entry.layout, *cubesPush)
                                       : Tools::LevelReport::ForInvalid(level, entry.invalidReason);
            benchmark::DoNotOptimize(report);
        }
        levels = file->levels.size();
    }
    state.counters["levels"] = benchmark::Counter(static_cast<double>(levels));
}
BENCHMARK(BM_CheckShippedLevelFile)->Unit(benchmark::kMillisecond);

// The hint planner on the shipped level with the most reachable positions, mapped in slices of
// the argument's number of positions, one slice a frame as the game runs it. Each iteration is
// one whole plan; "slowest_slice_ms" is the longest single slice seen, the stall a frame takes.
void BM_HintPlanInSlices(benchmark::State& state) {
    std::string error;
    const auto file = Tools::LevelFile::Load(EDGEFALL_CONTENT_DIR "/levels.json", error);
    const auto cubesPush = Tools::ShippedCubesPush(error);
    if (!file || !cubesPush) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Rules::BoardLayout* largest = nullptr;
    size_t mostPositions = 0;
    for (const auto& entry : file->levels) {
        if (!entry.layout) continue;
        Rules::HintPlanner probe(Rules::Board(*entry.layout, *cubesPush), Rules::Position::FromLayout(*entry.layout),
                                 Rules::kSearchStateLimit);
        size_t work = 0;
        while (!probe.Plan(1)) ++work;
        if (work > mostPositions) {
            mostPositions = work;
            largest = &*entry.layout;
        }
    }
    const Rules::Board board(*largest, *cubesPush);
    const auto start = Rules::Position::FromLayout(*largest);
    const auto budget = static_cast<size_t>(state.range(0));
    double slowest = 0;
    size_t slices = 0;
    for (auto _ : state) {
        Rules::HintPlanner planner(board, start, Rules::kSearchStateLimit);
        for (bool ready = false; !ready; ++slices) {
            const auto begin = std::chrono::steady_clock::now();
            ready = planner.Plan(budget);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
            slowest = std::max(slowest, took.count());
        }
        benchmark::DoNotOptimize(planner.For(start));
    }
    state.counters["slowest_slice_ms"] = benchmark::Counter(slowest);
    state.counters["slices"] =
        benchmark::Counter(static_cast<double>(slices) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HintPlanInSlices)->Arg(512)->Arg(1 << 30)->Unit(benchmark::kMillisecond);

}  // namespace

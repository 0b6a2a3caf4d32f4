// What the game's start pays for the level list and the par table: everything read and checked at
// once (what the designer's tools do), against what the first screen needs (the outline of both
// files, the first chapter's layouts and the first level's par).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/par_table_loader.h"
#include "settings/levels/levels_loader.h"

namespace {

const std::filesystem::path kContent = EDGEFALL_CONTENT_DIR;
// The shipped first chapter, which the first screen frames as one.
constexpr size_t kFirstChapterLevels = 12;

void BM_EveryLevelAndParAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        auto levels = Settings::Levels::LevelsLoader::Load(kContent / "levels.json");
        std::vector<std::string> messages;
        auto pars = App::ParTableLoader::Load(kContent / App::ParTableLoader::File, levels.Value(), true, messages);
        benchmark::DoNotOptimize(pars->ParOf(0));
    }
}
BENCHMARK(BM_EveryLevelAndParAtOnce)->Unit(benchmark::kMicrosecond);

void BM_WhatTheFirstScreenReads(benchmark::State& state) {
    for (auto _ : state) {
        auto levels = std::make_shared<const Settings::Levels::LevelsSettings>(
            std::move(Settings::Levels::LevelsLoader::Open(kContent / "levels.json").Value()));
        for (size_t k = 0; k < kFirstChapterLevels; ++k) benchmark::DoNotOptimize(&levels->Layout(k));
        std::vector<std::string> messages;
        auto pars = App::ParTableLoader::Open(kContent / App::ParTableLoader::File, levels, true, messages);
        benchmark::DoNotOptimize(pars->ParOf(0));
    }
}
BENCHMARK(BM_WhatTheFirstScreenReads)->Unit(benchmark::kMicrosecond);

}  // namespace

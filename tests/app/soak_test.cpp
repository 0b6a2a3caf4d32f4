// A long session: 300 levels (more than two laps of the shipped list) played by the stored solutions of the shipped
// level list, at a fixed frame delta, through the real scene, store and analytics record. Past the end of the list the
// levels are random layouts, each played by its own solution. After the first lap of the list
// nothing may keep growing: not the scene's objects, not the pool, not the live objects, routines
// or heap, and nothing may be logged as a warning or an error. The figures are printed for the
// record.

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics_file.h"
#include "engine/log_capture.h"
#include "engine/object.h"
#include "engine/play_data.h"
#include "engine/play_data_analytics.h"
#include "engine/random.h"
#include "tests/common/game_test.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Testing {
namespace {

constexpr int kLevels = 300;

// Bytes the program holds on the heap now.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The process's resident memory in kB, for the record only: allocators keep freed memory (the
// address sanitizer's quarantine holds the last 256 MB of it), so it is not what the test judges.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

struct Sample {
    int level = 0;
    size_t layout = 0;
    size_t sceneObjects = 0;
    int32_t pooled = 0;
    size_t liveObjects = 0;
    size_t routines = 0;
    size_t heap = 0;
    long resident = 0;
};

class SoakTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The real analytics record instead of the recording fake, which would grow.
        const fs::path file = dir / "data" / Engine::AnalyticsFile::FileName;
        Engine::ProgressionAnalytics::SetCurrent(std::make_unique<Engine::PlayDataProgressionAnalytics>());
        Engine::EventAnalytics::SetCurrent(std::make_unique<Engine::PlayDataEventAnalytics>());
        Engine::PlayData::SetCurrent(
            std::make_unique<Engine::PlayData>("test", Engine::AnalyticsFile::Writer(file), nullptr));
    }

    // The stored solutions, by position in the level list.
    static std::vector<std::string> Solutions() {
        std::ifstream in(ShippedContent() / "solutions.json");
        const nlohmann::json json = nlohmann::json::parse(in);
        std::vector<std::string> solutions;
        for (const auto& entry : json.at("solutions")) {
            const size_t index = entry.at("level").get<size_t>() - 1;
            if (solutions.size() <= index) solutions.resize(index + 1);
            solutions[index] = entry.at("swipes").get<std::string>();
        }
        return solutions;
    }

    Sample Take(int level) const {
        return {level,
                0,
                game->Scene().ObjectCount(),
                Utilities::ObjectPool::CurrentObjectsCount(),
                Engine::Object::LiveCount(),
                game->Scene().Routines().LiveRoutines(),
                HeapInUse(),
                ResidentKilobytes()};
    }
};

TEST_F(SoakTest, ThreeHundredLevelsByTheirSolutionsGrowNothingAfterTheFirstLap) {
    const std::vector<std::string> solutions = Solutions();
    Engine::Random::Seed(20240229);  // the same random layouts past the end in every run
    Engine::LogCapture log;
    Game::GameManager& manager = Start();
    const auto& layouts = manager.gameSettingsAggregator->LevelsSettings()->LevelSettings();
    ASSERT_EQ(solutions.size(), layouts.size()) << "one stored solution per layout";
    const int lap = static_cast<int>(layouts.size());
    ASSERT_LT(lap, kLevels / 2) << "the soak must run past the first lap";

    std::vector<Sample> samples;
    samples.reserve(kLevels + 1);  // so that the record itself does not count as growth
    for (int number = 1; number <= kLevels + 1; ++number) {
        const auto started = [&] { return manager.LevelNumber() == number && AtRest(); };
        ASSERT_TRUE(RunUntil(started, 4000)) << "level " << number << " did not start";
        samples.push_back(Take(number));
        const size_t index = static_cast<size_t>(manager.Layout() - layouts.data());
        ASSERT_LT(index, layouts.size());
        samples.back().layout = index;
        if (number > kLevels) break;
        const std::string& solution = solutions[index];
        Play(solution);
        ASSERT_TRUE(RunUntil([&] { return manager.Level() && manager.Level()->IsCompleted(); }, 600))
            << "level " << number << " (layout " << index + 1 << ") is not complete after " << solution;
    }
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning) + log.Count(Engine::LogSeverity::Error), 0u)
        << log.Entries().front().message;
    EXPECT_EQ(Game::GameManager::CurrentLevel(), kLevels + 1);

    // The first lap sets the high-water marks; nothing later may pass them.
    Sample firstLap, later;
    for (const Sample& s : samples) {
        Sample& into = s.level <= lap + 1 ? firstLap : later;
        into.sceneObjects = std::max(into.sceneObjects, s.sceneObjects);
        into.pooled = std::max(into.pooled, s.pooled);
        into.liveObjects = std::max(into.liveObjects, s.liveObjects);
        into.routines = std::max(into.routines, s.routines);
        into.heap = std::max(into.heap, s.heap);
        into.resident = std::max(into.resident, s.resident);
    }
    EXPECT_LE(later.sceneObjects, firstLap.sceneObjects);
    // What the pool holds besides the level being played is the same whenever a layout comes
    // round again: the pool's size is settled.
    std::map<size_t, std::set<int32_t>> pooledByLayout;
    for (const Sample& s : samples) {
        if (s.level > lap + 1) pooledByLayout[s.layout].insert(s.pooled);
    }
    for (const auto& [layout, counts] : pooledByLayout) EXPECT_EQ(counts.size(), 1u) << "layout " << layout + 1;
    EXPECT_LE(later.liveObjects, firstLap.liveObjects);
    EXPECT_LE(later.routines, firstLap.routines);
    // Room for the allocator's own bookkeeping, far below what a level's worth of leaks takes.
    EXPECT_LE(later.heap, firstLap.heap + 64 * 1024);

    const Sample& lapEnd = samples[static_cast<size_t>(lap)];
    const Sample& end = samples.back();
    std::printf("soak: %d levels, a lap of %d layouts, %lld frames of %.4f s\n", kLevels, lap,
                static_cast<long long>(game->Scene().FrameCount()), static_cast<double>(kFrame));
    std::printf("soak: %-28s %10s %10s %10s %10s\n", "", "lap 1 max", "later max", "at lap end", "at end");
    std::printf("soak: %-28s %10zu %10zu %10zu %10zu\n", "scene objects", firstLap.sceneObjects, later.sceneObjects,
                lapEnd.sceneObjects, end.sceneObjects);
    std::printf("soak: %-28s %10d %10d %10d %10d\n", "pooled objects", firstLap.pooled, later.pooled, lapEnd.pooled,
                end.pooled);
    std::printf("soak: %-28s %10zu %10zu %10zu %10zu\n", "live engine objects", firstLap.liveObjects, later.liveObjects,
                lapEnd.liveObjects, end.liveObjects);
    std::printf("soak: %-28s %10zu %10zu %10zu %10zu\n", "live routines", firstLap.routines, later.routines,
                lapEnd.routines, end.routines);
    std::printf("soak: %-28s %10zu %10zu %10zu %10zu\n", "heap in use (bytes)", firstLap.heap, later.heap, lapEnd.heap,
                end.heap);
    std::printf("soak: %-28s %10ld %10ld %10ld %10ld\n", "resident (kB)", firstLap.resident, later.resident,
                lapEnd.resident, end.resident);
}

}  // namespace
}  // namespace Testing

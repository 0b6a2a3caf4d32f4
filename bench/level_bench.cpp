// Steady play on a 32 x 32 board with 200 cubes, played by scripted swipes through the real path
// (polled pointer, input manager, drag handling, movement rules, tweens, falls): the level alone,
// and the whole game around it. Reports the median CPU time of one scene tick and the heap
// allocations per frame. Building a level is not play: the level is rebuilt outside the
// measurement when it runs low on cubes. The largest board's level change is timed apart.

#include <benchmark/benchmark.h>

#include <time.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/game_scene.h"
#include "bench/counting_allocator.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object_store.h"
#include "engine/platform.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "game/camera_controller.h"
#include "game/input_manager.h"
#include "game/level_controller.h"
#include "settings/settings_loader.h"
#include "tests/common/level_assets_builder.h"
#include "tests/common/level_picture.h"
#include "utilities/object_pool.h"

namespace {

constexpr int32_t kSide = 32;
constexpr int32_t kCubes = 200;
constexpr int32_t kHoles = 24;
constexpr float kFrame = 1.0f / 60;
// Rebuild before the board empties, so that play keeps pushing cubes.
constexpr int32_t kRebuildBelowCubes = 120;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The measured frames of a steady-play benchmark: each frame's CPU time and the heap allocations
// made in it, reported with those of the warm-up apart.
class FrameMeter {
public:
    FrameMeter() { ticks.reserve(1 << 20); }

    template <class Frame>
    void Measure(Frame&& frame) {
        const size_t before = Bench::HeapAllocations();
        const double start = ThreadCpuSeconds();
        frame();
        ticks.push_back(ThreadCpuSeconds() - start);
        allocations += Bench::HeapAllocations() - before;
    }

    void Report(benchmark::State& state, size_t warmUpAllocations, int warmUpFrames) {
        const auto frames = static_cast<double>(ticks.size());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["warmup_allocs_per_frame"] = static_cast<double>(warmUpAllocations) / warmUpFrames;
        state.counters["tick_median_us"] = Median(ticks) * 1e6;
    }

private:
    std::vector<double> ticks;
    size_t allocations = 0;
};

Settings::Levels::LevelSetting BenchLayout() {
    std::mt19937 random(5);
    std::vector<int32_t> codes(static_cast<size_t>(kSide * kSide), 1);
    std::uniform_int_distribution<size_t> cell(0, codes.size() - 1);
    auto place = [&](int32_t code, int32_t count) {
        while (count > 0) {
            int32_t& c = codes[cell(random)];
            if (c != 1) continue;
            c = code;
            --count;
        }
    };
    place(3, 1);
    place(0, kHoles);
    place(2, kCubes);
    return Testing::LevelFromCodes({kSide, kSide}, codes);
}

// Plays swipes as a thumb would: press, half an inch in four frames, release, then waits for the
// block to stop before the next one.
class SwipeBot {
public:
    explicit SwipeBot(uint32_t seed) : random(seed) {}

    // Feeds this frame's pointer sample.
    void Step(const Game::LevelController& level) {
        const Engine::Vec2 centre{static_cast<float>(Engine::Screen::Width()) / 2,
                                  static_cast<float>(Engine::Screen::Height()) / 2};
        switch (phase) {
        case 0:
            if (level.MovementRules().IsMoving(level.PlayerBlock())) return;
            direction = kDirections[pick(random)];
            Engine::Scene::Current()->Pointer().SetPointer(true, centre);
            phase = 1;
            return;
        case 5:
            Engine::Scene::Current()->Pointer().SetPointer(false, centre + direction * 80.0f);
            phase = 0;
            ++swipes;
            return;
        default:
            Engine::Scene::Current()->Pointer().SetPointer(true,
                                                           centre + direction * (20.0f * static_cast<float>(phase)));
            ++phase;
            return;
        }
    }
    int64_t Swipes() const { return swipes; }

private:
    static constexpr Engine::Vec2 kDirections[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    std::mt19937 random;
    std::uniform_int_distribution<size_t> pick{0, 3};
    Engine::Vec2 direction{0};
    int phase = 0;
    int64_t swipes = 0;
};

class LevelSession {
public:
    explicit LevelSession(Settings::Levels::LevelSetting layout = BenchLayout()) : layout(std::move(layout)) {
        Engine::Screen::Reset();
        Utilities::ObjectPool::ResetForTests();
        auto loaded = Settings::SettingsLoader::LoadGameSettingsAggregator(EDGEFALL_CONTENT_DIR);
        if (!loaded) throw std::runtime_error(loaded.Error());
        settings = std::move(loaded).Value();
        scene = std::make_unique<Engine::Scene>();
        assets = Testing::BuildStandardLevelAssets(library);
        input = &scene->CreateObject("Input").AddComponent<Game::InputManager>();
        Engine::SceneObject& cameraObject = scene->CreateObject("Game Camera");
        cameraObject.AddComponent<Engine::Camera>();
        camera = &cameraObject.AddComponent<Game::CameraController>();
        scene->Tick(kFrame);
        Rebuild();
    }
    ~LevelSession() {
        if (level) level->Dispose();
        level.reset();
        scene.reset();
    }

    void Rebuild() {
        Change();
        // Let the previous level's leftovers end before play is measured again.
        for (int i = 0; i < 120; ++i) scene->Tick(kFrame);
    }
    // What a level change does in its frame: the old level goes back to the pool, the new one is
    // built, and the frame ends (destroying what was destroyed).
    void Change() {
        if (level) level->Dispose();
        level.reset();
        auto built = Game::LevelController::Create(settings, layout, assets, *input, *camera);
        if (!built) throw std::runtime_error(built.error);
        level = std::move(built.level);
        scene->Tick(kFrame);
    }
    bool RunningLow() const { return level->CurrentCubesCount() < kRebuildBelowCubes; }

    void Frame() {
        bot.Step(*level);
        scene->Tick(kFrame);
    }
    int64_t Swipes() const { return bot.Swipes(); }
    int32_t Fallen() const { return level->InitialCubesCount() - level->CurrentCubesCount(); }

private:
    Engine::TemplateLibrary library;
    Settings::GameSettingsAggregator settings;
    Settings::Levels::LevelSetting layout;
    std::unique_ptr<Engine::Scene> scene;
    Game::LevelAssets assets;
    Game::InputManager* input = nullptr;
    Game::CameraController* camera = nullptr;
    std::unique_ptr<Game::LevelController> level;
    SwipeBot bot{11};
};

// Play before the measurement, so that what play keeps (the pool, the routine and tween slots,
// the free lists of coroutine frames, the queues) has grown to the size this play needs: growing
// there is warming up, not steady play. A level change in the middle puts the first level's
// pieces into the pool and takes them out again, as every later level change does. The
// allocations of the warm-up are reported apart.
constexpr int kWarmUpFrames = 10000;

size_t WarmUp(LevelSession& session) {
    const size_t before = Bench::HeapAllocations();
    for (int i = 0; i < kWarmUpFrames / 2; ++i) session.Frame();
    const size_t atChange = Bench::HeapAllocations();
    session.Rebuild();
    const size_t afterChange = Bench::HeapAllocations();
    for (int i = 0; i < kWarmUpFrames / 2; ++i) session.Frame();
    return (atChange - before) + (Bench::HeapAllocations() - afterChange);
}

void BM_LevelTickInSteadyPlay(benchmark::State& state) {
    LevelSession session;
    const size_t warmUpAllocations = WarmUp(session);
    FrameMeter meter;
    int64_t fallen = 0;
    const int64_t swipesAtStart = session.Swipes();
    for (auto _ : state) {
        if (session.RunningLow()) {
            state.PauseTiming();
            fallen += session.Fallen();
            session.Rebuild();
            state.ResumeTiming();
        }
        meter.Measure([&] { session.Frame(); });
    }
    fallen += session.Fallen();
    meter.Report(state, warmUpAllocations, kWarmUpFrames);
    state.counters["swipes"] = static_cast<double>(session.Swipes() - swipesAtStart);
    state.counters["cubes_fallen"] = static_cast<double>(fallen);
}
BENCHMARK(BM_LevelTickInSteadyPlay)->Unit(benchmark::kMicrosecond)->Iterations(30000);

// The same play in the whole game: the level among the interface, the comforts (undo history,
// hints, scores), the sounds and the board's framing, as every frontend runs it. The level list
// is the one bench board, whose cubes play never all pushes off: the game stays in steady play.
void BM_GameFrameInSteadyPlay(benchmark::State& state) {
    Engine::Platform::Reset();
    Engine::PrefsStore::SetCurrent(std::make_unique<Engine::MemoryPrefsStore>());
    Utilities::ObjectPool::ResetForTests();
    const Settings::Levels::LevelSetting layout = BenchLayout();
    const nlohmann::json level{{"fieldSize", {{"x", kSide}, {"y", kSide}}},
                               {"serializedField", layout.SerializedField()}};
    const std::filesystem::path levels =
        std::filesystem::temp_directory_path() / ("edgefall-game-bench-" + std::to_string(::getpid()) + ".json");
    std::ofstream(levels) << nlohmann::json{{"levelSettings", {level}}}.dump();
    std::string error;
    std::unique_ptr<App::GameScene> game = App::GameScene::Load(EDGEFALL_CONTENT_DIR, levels, error);
    std::filesystem::remove(levels);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 600 && !game->Manager().IsPlaying(); ++i) game->Tick(kFrame);
    SwipeBot bot(11);
    const auto frame = [&] {
        if (const Game::LevelController* played = game->Manager().Level()) bot.Step(*played);
        game->Tick(kFrame);
    };
    const size_t warmUpStart = Bench::HeapAllocations();
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const size_t warmUpAllocations = Bench::HeapAllocations() - warmUpStart;
    FrameMeter meter;
    const int64_t swipesAtStart = bot.Swipes();
    for (auto _ : state) meter.Measure(frame);
    meter.Report(state, warmUpAllocations, kWarmUpFrames);
    state.counters["swipes"] = static_cast<double>(bot.Swipes() - swipesAtStart);
    game.reset();
    Engine::Platform::Reset();
}
BENCHMARK(BM_GameFrameInSteadyPlay)->Unit(benchmark::kMicrosecond)->Iterations(30000);

// The largest board the level list accepts, all floor with a row of cubes: the frame of a level
// change, old level disposed and new one built, with the pool reusing the previous pieces.
void BM_LevelChangeOnTheLargestBoard(benchmark::State& state) {
    const int32_t side = Settings::Levels::LevelSetting::MaxFieldSide;
    std::vector<int32_t> codes(static_cast<size_t>(side * side), 1);
    codes[0] = 3;
    for (int32_t j = 2; j < side; j += 2) codes[static_cast<size_t>(j)] = 2;
    LevelSession session(Testing::LevelFromCodes({side, side}, codes));
    std::vector<double> changes;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        session.Change();
        changes.push_back(ThreadCpuSeconds() - start);
    }
    state.counters["change_median_ms"] = Median(changes) * 1e3;
}
BENCHMARK(BM_LevelChangeOnTheLargestBoard)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

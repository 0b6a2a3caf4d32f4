// The routine toolkit under load: stepping 10,000 position tweens frame by frame (and 100 or
// 1,000,000, to see that a step costs the same however many run, but for cache effects),
// starting a tween with 10,000 registered, and an object pool pull-push pair. Heap allocations are counted
// with the counting allocator: steady play should not touch the global heap.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/counting_allocator.h"
#include "engine/object_store.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "utilities/object_pool.h"
#include "utilities/reference.h"
#include "utilities/transform_utils.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDelta = 1.0f / 60.0f;
constexpr float kForever = 1e9f;  // tweens that outlast any run

struct TweenField {
    Engine::Scene scene;
    std::shared_ptr<Utilities::Reference<float>> multiplier = std::make_shared<Utilities::Reference<float>>(1.0f);
    std::vector<Engine::Transform*> pieces;

    explicit TweenField(int count = kTweens) {
        for (int i = 0; i < count; ++i) pieces.push_back(&scene.CreateObject("piece").GetTransform());
        scene.Tick(kDelta);
        for (int i = 0; i < count; ++i) Start(i);
        for (int i = 0; i < 10; ++i) scene.Tick(kDelta);
    }
    void Start(int i) {
        Engine::Transform& piece = *pieces[static_cast<size_t>(i)];
        Utilities::TransformUtils::MovePosition(piece, Engine::Vec3(static_cast<float>(i), 0, 1000), kForever,
                                                multiplier);
    }
};

double PerIteration(size_t count, benchmark::State& state) {
    return static_cast<double>(count) / static_cast<double>(state.iterations());
}

// One frame of 10,000 world-position tweens sharing one multiplier; an item is one tween step.
void BM_TweenStepFrame(benchmark::State& state) {
    TweenField field;
    const size_t before = Bench::HeapAllocations();
    for (auto _ : state) field.scene.Tick(kDelta);
    const size_t allocations = Bench::HeapAllocations() - before;
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["allocs_per_frame"] = PerIteration(allocations, state);
}
BENCHMARK(BM_TweenStepFrame)->Unit(benchmark::kMicrosecond);

// Starting a tween that replaces a running one, with 10,000 tweens registered. A frame is
// stepped (untimed) after every 10,000 starts, as the game would between them.
void BM_TweenStartWith10000Registered(benchmark::State& state) {
    TweenField field;
    for (int round = 0; round < 3; ++round) {  // warm: every slot replaced, queues at full size
        for (int i = 0; i < kTweens; ++i) field.Start(i);
        field.scene.Tick(kDelta);
    }
    int next = 0;
    const size_t before = Bench::HeapAllocations();
    for (auto _ : state) {
        field.Start(next);
        if (++next == kTweens) {
            next = 0;
            state.PauseTiming();
            field.scene.Tick(kDelta);
            state.ResumeTiming();
        }
    }
    const size_t allocations = Bench::HeapAllocations() - before;
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_start"] = PerIteration(allocations, state);
}
BENCHMARK(BM_TweenStartWith10000Registered);

// The same frame with another number of tweens. After the starts above: a million tweens leave
// a million registry entries behind (entries of destroyed transforms stay), which the starts
// would otherwise pay for in cache misses.
void BM_TweenStepFrameOf(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    TweenField field(count);
    const size_t before = Bench::HeapAllocations();
    for (auto _ : state) field.scene.Tick(kDelta);
    const size_t allocations = Bench::HeapAllocations() - before;
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_frame"] = PerIteration(allocations, state);
}
BENCHMARK(BM_TweenStepFrameOf)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

struct Piece final : Engine::Cloneable<Piece> {
    EDGEFALL_COMPONENT_KIND(Piece, Engine::Component);
};

void BM_ObjectPoolPullPush(benchmark::State& state) {
    Engine::Scene scene;
    Engine::TemplateLibrary library;
    const Piece* piece = &library.CreateTemplate("Piece").AddComponent<Piece>();
    Utilities::ObjectPool::ResetForTests();
    Utilities::ObjectPool::Push(Utilities::ObjectPool::PullOrCreate(piece));
    const size_t before = Bench::HeapAllocations();
    for (auto _ : state) {
        Piece* pulled = Utilities::ObjectPool::PullOrCreate(piece);
        benchmark::DoNotOptimize(pulled);
        Utilities::ObjectPool::Push(pulled);
    }
    const size_t allocations = Bench::HeapAllocations() - before;
    state.counters["allocs_per_pair"] = PerIteration(allocations, state);
    Utilities::ObjectPool::ResetForTests();
}
BENCHMARK(BM_ObjectPoolPullPush);

// A level change over a full pool: every piece of a board, children of its root, is pushed into
// the full pool and destroyed in the same frame. The time per destroyed piece should not grow
// with the number of pieces.
void BM_FullPoolDestroysABoardInOneFrame(benchmark::State& state) {
    const auto pieces = static_cast<int>(state.range(0));
    Engine::Scene scene;
    Utilities::ObjectPool::ResetForTests();
    for (int i = 0; i < Utilities::ObjectPool::kMaxObjectsCount; ++i)
        Utilities::ObjectPool::Push(&scene.CreateObject("pooled"));
    for (auto _ : state) {
        state.PauseTiming();
        Engine::SceneObject& root = scene.CreateObject("board");
        std::vector<Piece*> board;
        for (int i = 0; i < pieces; ++i)
            board.push_back(&scene.CreateObject("tile", &root.GetTransform()).AddComponent<Piece>());
        state.ResumeTiming();
        for (Piece* piece : board) Utilities::ObjectPool::Push(piece);
        Utilities::ObjectPool::Push(&root);
        scene.Tick(1.0f / 60);
    }
    state.counters["time_per_piece"] =
        benchmark::Counter(static_cast<double>(pieces) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Utilities::ObjectPool::ResetForTests();
}
BENCHMARK(BM_FullPoolDestroysABoardInOneFrame)->Arg(2000)->Arg(20000)->Arg(130000)->Unit(benchmark::kMillisecond);

}  // namespace

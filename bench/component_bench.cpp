// Looking components up by kind, as the frame and the pointer do many times a frame: on a piece
// with a handful of components (the wanted one last, a final class and a base class), on a UI
// element for its pointer handler (an interface beside the component tree), and over a scene of
// pieces for every enabled one of a kind.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/contacts.h"
#include "engine/image.h"
#include "engine/mesh_renderer.h"
#include "engine/pointer_handler.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/trail_renderer.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;

class PressTarget final : public Engine::Cloneable<PressTarget>, public Engine::PointerHandler {
public:
    EDGEFALL_COMPONENT_KIND(PressTarget, Engine::Component, Engine::PointerHandler);
};

Engine::SceneObject& Piece(Engine::Scene& scene) {
    Engine::SceneObject& piece = scene.CreateObject("piece");
    piece.AddComponent<Engine::MeshRenderer>();
    piece.AddComponent<Engine::TrailRenderer>();
    piece.AddComponent<Engine::SpriteRenderer>();
    piece.AddComponent<Engine::Image>();
    piece.AddComponent<Engine::Collider>();
    return piece;
}

// The last component of a piece, by its own (final) class.
void BM_GetComponentFinalClass(benchmark::State& state) {
    Engine::Scene scene;
    const Engine::SceneObject& piece = Piece(scene);
    for (auto _ : state) benchmark::DoNotOptimize(piece.GetComponent<Engine::Collider>());
}
BENCHMARK(BM_GetComponentFinalClass);

// A component by its base class (an Image found as a Graphic).
void BM_GetComponentBaseClass(benchmark::State& state) {
    Engine::Scene scene;
    const Engine::SceneObject& piece = Piece(scene);
    for (auto _ : state) benchmark::DoNotOptimize(piece.GetComponent<Engine::Graphic>());
}
BENCHMARK(BM_GetComponentBaseClass);

// A component by an interface it implements, past the others of the object.
void BM_GetComponentInterface(benchmark::State& state) {
    Engine::Scene scene;
    Engine::SceneObject& piece = Piece(scene);
    piece.AddComponent<PressTarget>();
    for (auto _ : state) benchmark::DoNotOptimize(piece.GetComponent<Engine::PointerHandler>());
}
BENCHMARK(BM_GetComponentInterface);

// Every enabled Collider of a scene of pieces; an item is one component looked at.
void BM_FindObjectsOfType(benchmark::State& state) {
    Engine::Scene scene;
    for (int64_t i = 0; i < state.range(0); ++i) Piece(scene);
    scene.Tick(kDelta);
    std::vector<Engine::Collider*> found;
    for (auto _ : state) {
        scene.FindObjectsOfType(found);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 6);
}
BENCHMARK(BM_FindObjectsOfType)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

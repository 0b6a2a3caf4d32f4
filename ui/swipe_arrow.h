#pragma once
// An arrow lying on the board that glides from a piece in a grid direction, over and over: the
// game's way of saying "swipe this way" without words. It knows nothing of levels or solutions;
// whoever shows it says where and which way (the first level's hint, a hint button).
//
// One glide: the arrow fades in at the start, slides glideCells cells with an ease-out, and fades
// away at the end, then starts again. Time is the frame's delta, so it plays the same at any
// frame rate and in tests.

#include <memory>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"

namespace UI {

class ArrowDrawing;

class SwipeArrow final : public Engine::Cloneable<SwipeArrow> {
public:
    EDGEFALL_COMPONENT_KIND(SwipeArrow, Engine::Component);

    // The arrow's drawing: a child of the arrow's object, lying flat, pointing along its +Y.
    Engine::Ref<Engine::SpriteRenderer> arrowRenderer;
    float glideCells = 0.5f;
    float glideSeconds = 1.0f;
    // Between two glides.
    float restSeconds = 0.35f;

    // The arrow that arrowRenderer draws: `fill` inside, edged all round by a band of `rim`, so
    // that it reads on light and dark alike; the arrow one world unit long, its rim beyond.
    static std::shared_ptr<const Engine::Sprite> ArrowSprite(Engine::Rgba fill, Engine::Rgba rim);
    // Gives arrowRenderer the picture ArrowSprite(fill, rim) makes, painted a few rows each frame
    // from the next Update on and finished on the spot by a Show that comes first: painted whole
    // before the first frame, it cost a slow phone a few tens of milliseconds there.
    void PaintAhead(Engine::Rgba fill, Engine::Rgba rim);

    // `from`: where the glide starts, on the board's surface; `direction`: a grid direction in
    // world axes, (1, 0, 0) or (0, 0, -1) and so on; `cellSize`: world units per cell.
    void Show(Engine::Vec3 from, Engine::Vec3 direction, float cellSize);
    void Hide();
    bool Showing() const { return showing; }
    Engine::Vec3 From() const { return from; }
    Engine::Vec3 Direction() const { return direction; }
    // The arrow drawing's alpha now (0 while hidden).
    float Alpha() const;

    void Update() override;

    void RemapReferences(const Engine::CloneMap& map) override { arrowRenderer = map.Remap(arrowRenderer); }

private:
    void Place();
    // Paints what is left of the picture and hands it to arrowRenderer.
    void FinishDrawing();

    // The picture while it is being painted; shared by a clone, which shows the same one.
    std::shared_ptr<ArrowDrawing> drawing;

    bool showing = false;
    Engine::Vec3 from{0};
    Engine::Vec3 direction{0};
    float cellSize = 1;
    float clock = 0;
};

}  // namespace UI

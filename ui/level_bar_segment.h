#pragma once
// One segment of the level bar: a frame image, and an inner image that slides sideways to show
// the fill. At fill 1 the inner image stands where it was when the segment was initialised; at
// fill 0 one inner-image width further left (the segment's template clips it to the frame).
// Segments are pool objects: pulled and initialised for a level pack, pushed back filled.
//
// The two fill positions are measured in world units but kept in the inner image's parent
// space, so the fill stays right when the segment pulses or the canvas rescales with the
// screen, and fill 0 and 1 read back exactly as written.

#include "engine/canvas.h"
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/math_types.h"
#include "engine/object.h"

namespace UI {

class LevelBarSegment final : public Engine::Cloneable<LevelBarSegment> {
public:
    EDGEFALL_COMPONENT_KIND(LevelBarSegment, Engine::Component);

    Engine::Ref<Engine::Image> levelBarSegmentImage;
    Engine::Ref<Engine::Image> innerFillImage;

    // Colours the frame and the fill, sizes the frame and measures the two fill positions: the
    // empty one lies one inner-image width to the left in the image's own frame, so every scale
    // above it (the canvas's, a bar scaled to fit the screen) counts.
    void Initialize(Engine::Rgba segmentColor, Engine::Rgba innerFillColor, Engine::Vec2 sizeDelta);

    // 0 to 1, read back from where the inner image stands; writes are clamped to [0, 1]. Reads 0
    // while the segment has no fill span (not initialised, or an inner image without width).
    float FillAmount() const;
    void SetFillAmount(float value);
    void ResetSegment() { SetFillAmount(0); }
    // Fills the segment and returns it to the object pool.
    void Dispose();

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // In the inner image's parent space.
    Engine::Vec3 zeroFillPosition{0};
    Engine::Vec3 fullFillPosition{0};
};

}  // namespace UI

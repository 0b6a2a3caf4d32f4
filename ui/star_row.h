#pragma once
// The stars a finished level earned, large, under the completion text: they pop in one after the
// other, the earned ones gold, the others as outlines. Each earned star's pop is raised as an
// event, for the game to chime. It lives under the
// completion text, so it grows, holds and shrinks with it; the pops run on the frame's delta
// from the moment the row is shown and active.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace UI {

class StarRow final : public Engine::Cloneable<StarRow> {
public:
    EDGEFALL_COMPONENT_KIND(StarRow, Engine::Component);

    static constexpr int32_t Count = 3;
    // The biggest a star grows in its pop, as a share of its size.
    static constexpr float Overshoot = 1.3f;

    std::array<Engine::Ref<Engine::Image>, Count> stars;
    Engine::Rgba earnedColor{1, 0.78f, 0.16f, 1};
    Engine::Rgba emptyColor{1, 1, 1, 0.9f};
    // From being shown to the first pop, between two pops, and one pop's length.
    float firstDelay = 0.3f;
    float interval = 0.2f;
    float popTime = 0.22f;

    // The white shapes the images draw, tinted by the colours above.
    static std::shared_ptr<const Engine::Sprite> FilledStar();
    static std::shared_ptr<const Engine::Sprite> OutlineStar();
    // Draws a slice of the two sprites ahead of their first sight, which would otherwise draw them
    // whole in that frame (tens of milliseconds on a slow phone); false once both are drawn.
    static bool PaintAhead();

    // earned: 0 to Count. Under reduced motion the stars stand at once, raising one pop when any
    // was earned: the shortened completion sequence leaves no time for pops.
    void Show(int32_t earned);
    void Hide();
    int32_t Earned() const { return earned; }
    void SetReducedMotion(bool value) { reducedMotion = value; }
    Engine::Event<>& EarnedStarPopped() { return earnedStarPopped; }

    void Update() override;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Place();

    int32_t earned = 0;
    bool reducedMotion = false;
    float clock = 0;
    // Stars whose pop has begun (and whose chime has sounded).
    int32_t popped = 0;
    Engine::Event<> earnedStarPopped;
};

}  // namespace UI

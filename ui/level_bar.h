#pragma once
// The progress display of the playing screen: the current and the next level number, one
// segment per level of the current level pack, a fill that glides into the segment of the level
// being played as its completion rises, and that fill as a percentage. A segment pulses when a
// fill change ends with it full; the percentage pulses whenever a fill change that is not a
// reset ends.
//
// Segments are pulled from the object pool as copies of segmentTemplate, the template that
// levelBarSettings names (the scene assembly resolves the name), and pushed back by Dispose.
//
// Decided here:
// - Dispose forgets the segments it pushed back, and Initialize first pushes back any segments
//   still held, so a missed Dispose never leaves stale segments on screen.
// - The percentage is clamped to [0, 100].
// - Missing settings read as zeros and a missing segment template gives a bar without
//   segments; both are logged by Initialize, and the bar goes on working with what it has.
// - A level index outside the pack is logged and leaves no current segment: fill changes then
//   move only the percentage.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "settings/level_bar_settings.h"
#include "ui/level_bar_segment.h"
#include "utilities/chain_coroutine.h"

namespace UI {

class LevelBar final : public Engine::Cloneable<LevelBar> {
public:
    EDGEFALL_COMPONENT_KIND(LevelBar, Engine::Component);

    // The bar's rectangle; its size is set here and the segments become its children.
    Engine::Ref<Engine::RectTransform> levelBar;
    // Where the segments go instead, when set: a node that fills the bar and clips to it, so that
    // while the bar widens its segments never reach out under the level badges at its ends.
    Engine::Ref<Engine::RectTransform> segmentArea;
    Engine::Ref<Engine::Image> prevLevelImage;
    Engine::Ref<Engine::Image> nextLevelImage;
    Engine::Ref<Engine::Text> prevLevelText;
    Engine::Ref<Engine::Text> nextLevelText;
    Engine::Ref<Engine::Text> progressPercentText;
    std::shared_ptr<const Settings::LevelBarSettings> levelBarSettings;
    Engine::Ref<LevelBarSegment> segmentTemplate;

    LevelBar() = default;
    // A copy takes the designer's fields only; it builds its own state when it is created.
    LevelBar(const LevelBar& other);

    // Hides the whole bar at once, shows "0%" and prepares the percentage pulse.
    void Awake() override;
    void OnDestroy() override;

    // Sets the level numbers, pulls and lays out the pack's segments, picks the current one.
    void Initialize(int32_t currentLevel, int32_t levelPackLevelsCount, int32_t levelPackCurrenLevelIndex);
    // Fades the bar in, widens it from zero and resets the fill.
    void PackStart();
    // Makes that segment current and resets its fill.
    void LevelStart(int32_t levelPackCurrenLevelIndex);
    // Glides the current segment's fill to completion (0 to 1).
    void SetLevelCompletion(float completion);
    void IncreaseLevelBar(float completion);
    void ResetLevelBar();
    // Fills every segment and returns it to the pool.
    void Dispose();

    // The bar's width once it has widened: its segments side by side with their padding.
    float FullWidth() const { return fullWidth; }

    // Side by side with the padding as gap, centred on the bar's origin.
    Engine::Vec3 GetSegmentLocalPosition(int32_t index, int32_t totalAmount) const;

    // The segments of the pack, left to right, and the one being played (or none).
    std::vector<LevelBarSegment*> Segments() const;
    LevelBarSegment* CurrentSegment() const { return currentSegment.Get(); }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    const Settings::LevelBarSettings& BarSettings() const;
    void SetLevelBarFill(float fill, bool isReset);
    void ShowFill(float value);
    void OnFillEnded(bool isReset);
    void LevelCompleted();
    void SelectSegment(int32_t index);
    // Shows the number, in the designed size or smaller, so that it fits its badge.
    void ShowLevelNumber(Engine::Text* text, int64_t number) const;
    void DisposeSegments();

    Engine::RoutineHandle changeBarFillRoutine;
    std::shared_ptr<Utilities::ChainCoroutine> scalePercentTextRoutine;
    std::vector<Engine::Ref<LevelBarSegment>> levelPackSegments;
    Engine::Ref<LevelBarSegment> currentSegment;
    Engine::Ref<Engine::Canvas> canvas;
    float fullWidth = 0;
    // The level numbers' designed size, which long numbers shrink from to fit their badges.
    int32_t levelTextFontSize = 0;
};

}  // namespace UI

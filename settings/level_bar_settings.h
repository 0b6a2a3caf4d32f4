#pragma once
// The level bar: segment template and layout, pulse scales and times, and colours. Held by the
// level bar itself, not by the aggregator. Sizes are in interface units, times in seconds.

#include <string>

#include "engine/math_types.h"
#include "settings/value_range.h"

namespace Settings {

class LevelBarSettings {
public:
    // Name of the segment template; the scene assembly resolves it.
    const std::string& LevelBarSegmentPrefab() const { return levelBarSegmentPrefab; }
    // Width and height of one segment.
    Engine::Vec2 LevelBarSegmentSize() const { return levelBarSegmentSize; }
    // Gap between segments and around them.
    float LevelBarSegmentsPadding() const { return levelBarSegmentsPadding; }
    // Scale to which the progress text pulses, and the duration of one pulse.
    float ProgressPercentTextScaleValue() const { return progressPercentTextScaleValue; }
    float ProgressPercentTextScaleTime() const { return progressPercentTextScaleTime; }
    // Fade-in of the whole bar at the start of a level pack.
    float MenuLevelTextFadeTime() const { return menuLevelTextFadeTime; }
    // The bar widens from zero to full width in this time at the start of a pack.
    float LevelBarAppearTime() const { return levelBarAppearTime; }
    // Fade-in of the progress text.
    float ProgressPercentTextAppearTime() const { return progressPercentTextAppearTime; }
    // Scale to which the completed segment pulses, and the duration of that pulse.
    float LevelCompleteSegmentScale() const { return levelCompleteSegmentScale; }
    float LevelCompleteSegmentScaleMoveTime() const { return levelCompleteSegmentScaleMoveTime; }
    // A segment's fill moves to a new value in this time; at 0 or below it moves at once.
    float ProgressBarLerpTime() const { return progressBarLerpTime; }
    // Colour of a segment's frame, and of its inner fill.
    Engine::Rgba SegmentColor() const { return segmentColor; }
    Engine::Rgba CompletedSegmentColor() const { return completedSegmentColor; }

private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("levelBarSegmentPrefab", levelBarSegmentPrefab);
        visit("levelBarSegmentSize", levelBarSegmentSize, Range{1, 4096});
        visit("levelBarSegmentsPadding", levelBarSegmentsPadding, Range{0, 1024});
        visit("progressPercentTextScaleValue", progressPercentTextScaleValue, Range{0, 10});
        visit("progressPercentTextScaleTime", progressPercentTextScaleTime, Range{0, 5});
        visit("menuLevelTextFadeTime", menuLevelTextFadeTime, Range{0, 5});
        visit("levelBarAppearTime", levelBarAppearTime, Range{0, 5});
        visit("progressPercentTextAppearTime", progressPercentTextAppearTime, Range{0, 5});
        visit("levelCompleteSegmentScale", levelCompleteSegmentScale, Range{0, 10});
        visit("levelCompleteSegmentScaleMoveTime", levelCompleteSegmentScaleMoveTime, Range{0, 5});
        // 0 or below: a fill change takes effect at once, without the pulses of its end.
        visit("progressBarLerpTime", progressBarLerpTime, Range::AtMost(5));
        visit("segmentColor", segmentColor);
        visit("completedSegmentColor", completedSegmentColor);
    }

    std::string levelBarSegmentPrefab;
    Engine::Vec2 levelBarSegmentSize{0.0f};
    float levelBarSegmentsPadding = 0;
    float progressPercentTextScaleValue = 0;
    float progressPercentTextScaleTime = 0;
    float menuLevelTextFadeTime = 0;
    float levelBarAppearTime = 0;
    float progressPercentTextAppearTime = 0;
    float levelCompleteSegmentScale = 0;
    float levelCompleteSegmentScaleMoveTime = 0;
    float progressBarLerpTime = 0;
    Engine::Rgba segmentColor;
    Engine::Rgba completedSegmentColor;
};

}  // namespace Settings

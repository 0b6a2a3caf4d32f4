#pragma once
// Timings of the level-complete sequence, in seconds.

#include "settings/value_range.h"

namespace Settings {

class UISettings {
public:
    // The completion text grows to full size in this time, and later shrinks away in the same.
    float LevelTextAppearTime() const { return levelTextAppearTime; }
    // Total time of the completion text, growth and shrinking included.
    float LevelCompleteTime() const { return levelCompleteTime; }
    // The level bar fades out in this time at the end of the sequence.
    float LevelBarAppearTime() const { return levelBarAppearTime; }

private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("levelTextAppearTime", levelTextAppearTime, Range{0, 5});
        visit("levelCompleteTime", levelCompleteTime, Range{0, 10});
        visit("levelBarAppearTime", levelBarAppearTime, Range{0, 5});
    }

    float levelTextAppearTime = 0;
    float levelCompleteTime = 0;
    float levelBarAppearTime = 0;
};

}  // namespace Settings

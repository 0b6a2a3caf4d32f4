#pragma once
// The range a designer value must lie within, ends included unless said otherwise. Records name
// the range of each number in their list of fields; the loader refuses a value outside it (or a
// missing key whose zero is outside it). A range refuses only what would freeze the game, divide
// by zero or never end: a value the game gives a meaning to, such as a fill time of 0 or below
// (at once), is inside. content/README.md lists them.

#include <limits>

namespace Settings {

struct Range {
    float min;
    float max;
    // Values must lie above min rather than at or above it: a divisor's range.
    bool aboveMin = false;

    // (min, max]
    static constexpr Range Above(float min, float max) { return {min, max, true}; }
    // Every value up to max, however far below 0.
    static constexpr Range AtMost(float max) { return {std::numeric_limits<float>::lowest(), max}; }

    constexpr bool HasLowEnd() const { return min > std::numeric_limits<float>::lowest(); }
    constexpr bool Contains(float value) const { return (aboveMin ? value > min : value >= min) && value <= max; }
};

}  // namespace Settings

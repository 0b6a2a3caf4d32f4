#pragma once
// The range a designer value must lie within, ends included. Records name the range of each
// number in their list of fields; the loader refuses a value outside it (or a missing key whose
// zero is outside it), as such values freeze or break the game. content/README.md lists them.

namespace Settings {

struct Range {
    float min;
    float max;
};

}  // namespace Settings

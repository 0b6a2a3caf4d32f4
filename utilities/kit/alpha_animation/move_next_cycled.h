#pragma once
// Walking a sequence round and round: a cursor that stands before its first element until it
// is advanced, and MoveNextCycled, which starts over from the beginning at the end.

#include <iterator>
#include <utility>

namespace Utilities::AlphaAnimation {

template <class Range>
class SequenceCursor {
public:
    using Iterator = decltype(std::begin(std::declval<Range&>()));

    // The range must outlive the cursor.
    explicit SequenceCursor(Range& range) : range(&range) {}

    // Steps to the next element; false once past the last one (and from then on).
    bool MoveNext() {
        if (!started) {
            started = true;
            position = std::begin(*range);
        } else if (position != std::end(*range)) {
            ++position;
        }
        return position != std::end(*range);
    }
    // Back to before the first element.
    void Reset() { started = false; }
    // Valid only after a MoveNext that returned true.
    decltype(auto) Current() const { return *position; }

private:
    Range* range;
    Iterator position{};
    bool started = false;
};

// Advances the cursor; at the end it starts over and advances once more, so an empty sequence
// gives false and any other never runs out.
template <class Cursor>
bool MoveNextCycled(Cursor& cursor) {
    if (cursor.MoveNext()) return true;
    cursor.Reset();
    return cursor.MoveNext();
}

}  // namespace Utilities::AlphaAnimation

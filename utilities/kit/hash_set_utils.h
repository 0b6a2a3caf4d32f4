#pragma once
// Helpers over sets.

namespace Utilities {

class HashSetUtils {
public:
    // Adds every item of the sequence; items already present stay once.
    template <class Set, class Sequence>
    static void AddRange(Set& set, const Sequence& items) {
        for (const auto& item : items) set.insert(item);
    }
};

}  // namespace Utilities

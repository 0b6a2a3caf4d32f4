#pragma once
// The player's best result per level, kept in the persistent store: "Best.<level>" holds the
// fewest swipes that completed that level (a whole number from 1 up, read in any form: 4, 4.0,
// "4"). A stored value that is not such a number is logged and read as no result, and the next
// completion writes a sound one over it.

#include <cstdint>
#include <optional>
#include <string>

namespace Game {

class BestResults {
public:
    static constexpr const char* KeyPrefix = "Best.";

    static std::string Key(int32_t level);
    static std::optional<int32_t> Best(int32_t level);
    // Keeps `swipes` when it beats the stored best (or there is none); true when it did. The
    // store is not saved here.
    static bool Record(int32_t level, int32_t swipes);
    // Deletes every best result.
    static void DeleteAll();
};

}  // namespace Game

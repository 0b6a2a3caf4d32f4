#pragma once
// The player's best result per level, kept in the persistent store: "Best.<level>" holds the
// fewest swipes that completed that level (a whole number from 1 up, read in any form: 4, 4.0,
// "4"). A stored value that is not such a number is logged and read as no result, and the next
// completion writes a sound one over it.
//
// "Stars.<level>" holds the most stars a completion of the level earned (1 to 3). Stars are kept
// apart from the swipes because a hint caps them: the fewest swipes may have earned fewer stars
// than a slower run without help. A level completed before stars were kept has none stored; its
// stars follow from its best swipes.
//
// "Hints.<level>" holds the hints taken on the level since it was last finished (1 up), so that
// they cap its stars however the player leaves it and comes back: another level replayed, a
// restart, the game closed. No key is no hint, which is how a save from before hints were kept
// reads; the level's completion deletes the key.

#include <cstdint>
#include <optional>
#include <string>

namespace Game {

class BestResults {
public:
    static constexpr const char* KeyPrefix = "Best.";
    static constexpr const char* StarsKeyPrefix = "Stars.";
    static constexpr const char* HintsKeyPrefix = "Hints.";

    static std::string Key(int32_t level);
    static std::string StarsKey(int32_t level);
    static std::string HintsKey(int32_t level);
    static std::optional<int32_t> Best(int32_t level);
    // Keeps `swipes` when it beats the stored best (or there is none); true when it did. The
    // store is not saved here.
    static bool Record(int32_t level, int32_t swipes);
    // The most stars stored for the level, or nothing (none stored, or not 1 to 3).
    static std::optional<int32_t> Stars(int32_t level);
    // The stars to show for the level: the stored ones, else those of its best swipes against
    // `par`; nothing without a best result or a par.
    static std::optional<int32_t> BestStars(int32_t level, std::optional<int32_t> par);
    // Keeps `stars` when they are more than the stored ones (or there are none).
    static void RecordStars(int32_t level, int32_t stars);
    // The hints taken on the level since it was last finished; 0 when none are stored (a value
    // that is not a count from 1 up is logged and read as none).
    static int32_t HintsTaken(int32_t level);
    // Keeps `hints` as the hints taken on the level; 0 deletes the key. The store is not saved
    // here.
    static void KeepHintsTaken(int32_t level, int32_t hints);
    // Deletes every best result, every level's stars and the hints taken on unfinished levels.
    static void DeleteAll();
};

}  // namespace Game

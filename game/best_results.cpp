/*
 * Keeps up to three whole numbers for a level in the current prefs store: its fewest swipes, its
 * most stars and its hints taken, each under a prefix followed by the level number. Nothing is
 * cached here, so each call asks the store afresh. Reading treats a malformed or out-of-range
 * entry as absent and logs a warning. Recording swipes or stars compares with what reading
 * returns, so such an entry gives way to the next valid result.
 */
#include "game/best_results.h"

#include <vector>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "game/level_score.h"

namespace Game {

std::string BestResults::Key(int32_t level) { return KeyPrefix + std::to_string(level); }

std::string BestResults::StarsKey(int32_t level) { return StarsKeyPrefix + std::to_string(level); }

std::string BestResults::HintsKey(int32_t level) { return HintsKeyPrefix + std::to_string(level); }

std::optional<int32_t> BestResults::Best(int32_t level) {
    const Engine::PrefsStore& store = Engine::PrefsStore::Current();
    // A missing key is the normal state of a level without a result, so it returns before the
    // warning below.
    if (!store.HasKey(Key(level))) return std::nullopt;
    if (const std::optional<int32_t> swipes = store.GetWholeNumber(Key(level)); swipes && *swipes >= 1) return *swipes;
    Engine::Log::Warning("Best results: the stored \"" + Key(level) +
                         "\" is not a number of swipes from 1 up; the level shows no best result until it is "
                         "completed again.");
    return std::nullopt;
}

// Fewer swipes are better, and true means a new best was stored: with 12 kept, 12 or 15 changes
// nothing and 11 replaces it.
bool BestResults::Record(int32_t level, int32_t swipes) {
    if (swipes < 1) return false;
    const std::optional<int32_t> best = Best(level);
    if (best && *best <= swipes) return false;
    Engine::PrefsStore::Current().SetInt(Key(level), swipes);
    return true;
}

std::optional<int32_t> BestResults::Stars(int32_t level) {
    const Engine::PrefsStore& store = Engine::PrefsStore::Current();
    if (!store.HasKey(StarsKey(level))) return std::nullopt;
    const std::optional<int32_t> stars = store.GetWholeNumber(StarsKey(level));
    if (stars && *stars >= 1 && *stars <= LevelScore::MaxStars) return *stars;
    Engine::Log::Warning("Best results: the stored \"" + StarsKey(level) +
                         "\" is not a number of stars from 1 to 3; the level's stars follow from its best swipes.");
    return std::nullopt;
}

// Needs both a best result and a par, even when stars are stored. Valid stored stars take
// precedence over those worked out from the best swipes.
std::optional<int32_t> BestResults::BestStars(int32_t level, std::optional<int32_t> par) {
    const std::optional<int32_t> best = Best(level);
    if (!best || !par) return std::nullopt;
    if (const std::optional<int32_t> stars = Stars(level)) return stars;
    return LevelScore::StarsFor(*best, *par);
}

// Stars only rise: with 2 kept, 1 or 2 is ignored and 3 is stored.
void BestResults::RecordStars(int32_t level, int32_t stars) {
    if (stars < 1 || stars > LevelScore::MaxStars) return;
    const std::optional<int32_t> kept = Stars(level);
    if (kept && *kept >= stars) return;
    Engine::PrefsStore::Current().SetInt(StarsKey(level), stars);
}

int32_t BestResults::HintsTaken(int32_t level) {
    const Engine::PrefsStore& store = Engine::PrefsStore::Current();
    if (!store.HasKey(HintsKey(level))) return 0;
    if (const std::optional<int32_t> hints = store.GetWholeNumber(HintsKey(level)); hints && *hints >= 1) return *hints;
    Engine::Log::Warning("Best results: the stored \"" + HintsKey(level) +
                         "\" is not a number of hints from 1 up; the level counts no hints taken until the next one.");
    return 0;
}

// Overwrites without comparing, so the count can also go down.
void BestResults::KeepHintsTaken(int32_t level, int32_t hints) {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    if (hints > 0) {
        store.SetInt(HintsKey(level), hints);
    } else {
        // A stored 0 would fail the check in HintsTaken and log a warning; a missing key reads as
        // 0 quietly.
        store.DeleteKey(HintsKey(level));
    }
}

void BestResults::DeleteAll() {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Values()) {
        // Searching back from position 0 matches only at the start of the key, so a prefix further
        // inside does not count.
        if (key.rfind(KeyPrefix, 0) == 0 || key.rfind(StarsKeyPrefix, 0) == 0 || key.rfind(HintsKeyPrefix, 0) == 0) {
            keys.push_back(key);
        }
    }
    // Deleting waits until the walk over the store's values has ended, so entries do not vanish
    // under the loop.
    for (const std::string& key : keys) store.DeleteKey(key);
}

}  // namespace Game

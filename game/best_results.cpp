/*
 * Reads and writes the per-level records straight in the current preferences store and keeps no
 * state of its own. Recording compares against the same validating read that the lookup uses, so a
 * malformed stored value counts as no result and does not block a new one.
 */
#include "game/best_results.h"

#include <vector>

#include "engine/log.h"
#include "engine/prefs_store.h"

namespace Game {

std::string BestResults::Key(int32_t level) { return KeyPrefix + std::to_string(level); }

std::optional<int32_t> BestResults::Best(int32_t level) {
    const Engine::PrefsStore& store = Engine::PrefsStore::Current();
    if (!store.HasKey(Key(level))) return std::nullopt;
    if (const std::optional<int32_t> swipes = store.GetWholeNumber(Key(level)); swipes && *swipes >= 1) return *swipes;
    Engine::Log::Warning("Best results: the stored \"" + Key(level) +
                         "\" is not a number of swipes from 1 up; the level shows no best result until it is "
                         "completed again.");
    return std::nullopt;
}

bool BestResults::Record(int32_t level, int32_t swipes) {
    if (swipes < 1) return false;
    const std::optional<int32_t> best = Best(level);
    if (best && *best <= swipes) return false;
    Engine::PrefsStore::Current().SetInt(Key(level), swipes);
    return true;
}

void BestResults::DeleteAll() {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    // The matching keys are gathered first, so that no entry is deleted while the loop above still
    // walks the store's values.
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Values()) {
        if (key.rfind(KeyPrefix, 0) == 0) keys.push_back(key);
    }
    for (const std::string& key : keys) store.DeleteKey(key);
}

}  // namespace Game

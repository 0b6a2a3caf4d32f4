#pragma once
// The browser's store: the values live as one JSON object in the page's local storage. Every
// change is written through at once, because a page can be closed without warning. Stored data
// that is not a save is kept aside under "<key>.corrupt" (or "<key>.corrupt-2", ... when that is
// taken, so a kept copy is never overwritten) and the store starts empty, with a warning; a save
// with parts that cannot be read is kept aside the same way and the game plays on from the rest.
// Stored data that could not be kept aside is never written over.
//
// Only one tab of the game saves (the page holds a lock for it, index.html). A store made for
// another tab says so once in the log, reads the save as it stands and never writes anything,
// so its older copy of the progress never replaces a newer one; stored data that is not a save
// is left where it is.

#include <optional>
#include <string>

#include "engine/prefs_store.h"

namespace Web {

class LocalStoragePrefsStore final : public Engine::PrefsStore {
public:
    // With `saves` false the store only reads: another tab of the game saves into the same key.
    explicit LocalStoragePrefsStore(std::string storageKey, bool saves = true);
    bool Save() override;
    bool Saves() const { return saves; }

private:
    void Changed() override { Save(); }
    void Load();
    // Stores `text` under the first free "<key>.corrupt" name; that name, or nothing when storage refused.
    std::optional<std::string> KeepAside(const std::string& text) const;
    std::string storageKey;
    bool saves;
    std::optional<std::string> notSaving;
};

}  // namespace Web

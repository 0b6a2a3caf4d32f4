#pragma once
// The browser's store: the values live as one JSON object in the page's local storage. Every
// change is written through at once, because a page can be closed without warning. Stored data
// that is not a save is kept aside under "<key>.corrupt" (or "<key>.corrupt-2", ... when that is
// taken, so a kept copy is never overwritten) and the store starts empty, with a warning; a save
// with parts that cannot be read is kept aside the same way and the game plays on from the rest.
// Stored data that could not be kept aside is never written over.
//
// Only one tab of the game saves where the page can hold a lock for it (index.html); a store made
// for another tab says so once in the log and writes nothing until the page hands saving over to
// it (the saving tab closed). Where the page cannot lock (a plain-HTTP origin has no Web Locks),
// every tab saves, and each save first merges what another tab stored since this one last read or
// wrote (PrefsStore::MergeStoredText), so the level, best results and stars never go back.
//
// A save that does not go through (storage full, or turned off as in private windows) is told on
// the page as "Progress is not being saved: <why>" and tried again at each change and whenever the
// page asks (every few seconds while the notice shows); what is stored is left as it is.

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
    // The tab that saved is gone: this one saves from now on, merged with what that tab stored.
    void TakeOverSaving();

private:
    void Changed() override { Save(); }
    void Load();
    // Stores `text` under the first free "<key>.corrupt" name; that name, or nothing when storage refused.
    std::optional<std::string> KeepAside(const std::string& text) const;
    // Tells the page (once for each new reason) that progress is not being saved; false.
    bool NotSaved(const std::string& why);
    std::string storageKey;
    bool saves;
    // Stored text that is no save and could not be kept aside yet: nothing is written over it
    // until it is.
    std::optional<std::string> unkept;
    // The text this store last read from storage or wrote there; stored text that differs was
    // written by another tab.
    std::optional<std::string> lastStored;
    // Why the last save did not go through, while that lasts.
    std::optional<std::string> failing;
};

}  // namespace Web

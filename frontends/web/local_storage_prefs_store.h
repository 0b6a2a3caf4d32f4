#pragma once
// The browser's store: the values live as one JSON object in the page's local storage. Every
// change is written through at once, because a page can be closed without warning. Stored data
// that is not a save is kept aside under "<key>.corrupt" (or "<key>.corrupt-2", ... when that is
// taken, so a kept copy is never overwritten) and the store starts empty, with a warning.

#include <string>

#include "engine/prefs_store.h"

namespace Web {

class LocalStoragePrefsStore final : public Engine::PrefsStore {
public:
    explicit LocalStoragePrefsStore(std::string storageKey);
    bool Save() override;

private:
    void Changed() override { Save(); }
    void Load();
    std::string storageKey;
};

}  // namespace Web

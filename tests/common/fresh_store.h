#pragma once
// An empty memory store as the game's current store for the life of this object.

#include <memory>

#include "engine/prefs_store.h"

namespace Testing {

class FreshStore {
public:
    FreshStore() { Engine::PrefsStore::SetCurrent(std::make_unique<Engine::MemoryPrefsStore>()); }
    ~FreshStore() { Engine::PrefsStore::SetCurrent(nullptr); }
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;
    Engine::PrefsStore& Store() const { return Engine::PrefsStore::Current(); }
};

}  // namespace Testing

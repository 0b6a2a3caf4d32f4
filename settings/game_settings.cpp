/*
 * Empties the current preferences store, then saves it; a failed save changes the logged text and
 * the result, and nothing is restored.
 */
#include "settings/game_settings.h"

#include "engine/log.h"
#include "engine/prefs_store.h"

namespace Settings {

bool GameSettings::DeleteAllPrefs() {
    Engine::PrefsStore& store = Engine::PrefsStore::Current();
    store.DeleteAll();
    const bool saved = store.Save();
    Engine::Log::Info(saved ? "Deleted every saved key" : "Deleted every saved key, but the store could not be saved");
    return saved;
}

}  // namespace Settings

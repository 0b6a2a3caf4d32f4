#include "frontends/web/local_storage_prefs_store.h"

#include <emscripten.h>

#include <cstdlib>


#include "engine/log.h"

namespace {

// The stored text, or null when there is none or storage is unavailable (private modes).
// The caller frees the result.
EM_JS(char*, EdgefallStorageGet, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        var size = lengthBytesUTF8(value) + 1;
        var pointer = _malloc(size);
        stringToUTF8(value, pointer, size);
        return pointer;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, EdgefallStorageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

namespace Web {

LocalStoragePrefsStore::LocalStoragePrefsStore(std::string key) : storageKey(std::move(key)) { Load(); }

void LocalStoragePrefsStore::Load() {
    char* stored = EdgefallStorageGet(storageKey.c_str());
    if (!stored) return;
    const std::string text(stored);
    std::free(stored);
    if (const auto problem = ReadStoredText(text)) {
        const std::string aside = storageKey + ".corrupt";
        EdgefallStorageSet(aside.c_str(), text.c_str());
        Engine::Log::Warning("Saved data in local storage \"" + storageKey + "\" could not be read (" + *problem +
                             "); starting with empty progress. The unreadable data was kept as \"" + aside + "\".");
    }
}

bool LocalStoragePrefsStore::Save() {
    if (!EdgefallStorageSet(storageKey.c_str(), StoredText().c_str())) {
        Engine::Log::Error("Could not write saved data to local storage \"" + storageKey + "\"");
        return false;
    }
    return true;
}

}  // namespace Web

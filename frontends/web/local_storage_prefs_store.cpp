#include "frontends/web/local_storage_prefs_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace {

// The stored text, or null when there is none or storage is unavailable (private modes).
// The caller frees the result.
// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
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
// clang-format on

// clang-format off
EM_JS(int, EdgefallStorageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

namespace Web {

LocalStoragePrefsStore::LocalStoragePrefsStore(std::string key, bool saves) : storageKey(std::move(key)), saves(saves) {
    if (!saves)
        Engine::Log::Warning("Saved data in local storage \"" + storageKey +
                             "\" is in use by the game in another tab; this tab plays on from the saved progress "
                             "and saves nothing.");
    Load();
}

void LocalStoragePrefsStore::Load() {
    char* stored = EdgefallStorageGet(storageKey.c_str());
    if (!stored) return;
    const std::string text(stored);
    std::free(stored);
    const std::string where = "Saved data in local storage \"" + storageKey + "\"";
    if (const auto problem = ReadStoredText(text, where)) {
        if (!saves) {
            Engine::Log::Warning(where + " is not a valid save (" + *problem +
                                 "); it is left as it is, and this tab plays on with empty progress.");
            return;
        }
        // A copy kept earlier is never overwritten: the first free name of .corrupt, .corrupt-2, ...
        std::string aside = storageKey + ".corrupt";
        for (int n = 2; char* taken = EdgefallStorageGet(aside.c_str()); ++n) {
            std::free(taken);
            aside = storageKey + ".corrupt-" + std::to_string(n);
        }
        const bool kept = EdgefallStorageSet(aside.c_str(), text.c_str());
        Engine::Log::Warning(where + " is not a valid save (" + *problem + "); " +
                             (kept ? "it was kept as \"" + aside + "\", and the game starts with empty progress."
                                   : "it could not be kept aside, and the game starts with empty progress."));
    }
}

bool LocalStoragePrefsStore::Save() {
    if (!saves) return false;
    if (!EdgefallStorageSet(storageKey.c_str(), StoredText().c_str())) {
        Engine::Log::Error("Could not write saved data to local storage \"" + storageKey + "\"");
        return false;
    }
    return true;
}

}  // namespace Web

#include "frontends/web/local_storage_prefs_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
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
    const ReadResult read = ReadStoredText(text, where);
    if (!read.notASave && read.skipped.empty()) return;
    const std::string what = read.notASave ? where + " is not a valid save (" + *read.notASave + ")"
                                           : where + " has parts that cannot be read (" + read.skipped + ")";
    const std::string playsOn = read.notASave ? "with empty progress" : "from the rest of it, which loaded";
    if (!saves) {
        Engine::Log::Warning(what + "; it is left as it is, and this tab plays on " + playsOn + ".");
        return;
    }
    if (const std::optional<std::string> aside = KeepAside(text)) {
        Engine::Log::Warning(what + "; it was kept as \"" + *aside + "\", and the game plays on " + playsOn + ".");
        return;
    }
    // Never written over: what could not be kept is the only copy of the player's progress.
    notSaving = "the save could not be kept aside";
    Engine::Log::Warning(what + "; it could not be kept aside, so it is left as it is, and the game plays on " +
                         playsOn + " and saves nothing over it.");
}

std::optional<std::string> LocalStoragePrefsStore::KeepAside(const std::string& text) const {
    // A copy kept earlier is never overwritten: the first free name of .corrupt, .corrupt-2, ...
    std::string aside = storageKey + ".corrupt";
    for (int n = 2; char* taken = EdgefallStorageGet(aside.c_str()); ++n) {
        std::free(taken);
        aside = storageKey + ".corrupt-" + std::to_string(n);
    }
    if (!EdgefallStorageSet(aside.c_str(), text.c_str())) return std::nullopt;
    return aside;
}

bool LocalStoragePrefsStore::Save() {
    if (!saves || notSaving) return false;
    if (!EdgefallStorageSet(storageKey.c_str(), StoredText().c_str())) {
        Engine::Log::Error("Could not write saved data to local storage \"" + storageKey + "\"");
        return false;
    }
    MarkSynced();
    return true;
}

}  // namespace Web

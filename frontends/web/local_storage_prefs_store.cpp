#include "frontends/web/local_storage_prefs_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/log.h"

namespace {

// The stored text, or null when there is none; `unavailable` is set when storage cannot be used
// at all (private modes, site data turned off). The caller frees the result.
// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(char*, EdgefallStorageGet, (const char* key, int* unavailable), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        var size = lengthBytesUTF8(value) + 1;
        var pointer = _malloc(size);
        stringToUTF8(value, pointer, size);
        return pointer;
    } catch (e) {
        if (unavailable) HEAP32[unavailable >> 2] = 1;
        return 0;
    }
});
// clang-format on

// Stores the text; the page keeps a second copy of the save where it can (index.html).
// clang-format off
EM_JS(int, EdgefallStorageSet, (const char* key, const char* value), {
    var name = UTF8ToString(key);
    var text = UTF8ToString(value);
    if (window.edgefallKeepSecondCopy) window.edgefallKeepSecondCopy(name, text);
    try {
        window.localStorage.setItem(name, text);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Shows on the page why progress is not being saved, or, with null, takes that away (index.html).
// clang-format off
EM_JS(void, TellPageNotSaving, (const char* why), {
    if (window.edgefallNotSaving) window.edgefallNotSaving(why ? UTF8ToString(why) : null);
});
// clang-format on

std::optional<std::string> Stored(const std::string& key, bool& unavailable) {
    int failed = 0;
    char* stored = EdgefallStorageGet(key.c_str(), &failed);
    unavailable = failed != 0;
    if (!stored) return std::nullopt;
    std::string text(stored);
    std::free(stored);
    return text;
}

constexpr const char* kStorageOff =
    "this browser does not let the page keep data (a private window, or site data turned off)";
constexpr const char* kStorageFull = "the browser's storage for this page is full";
constexpr const char* kNoRoomAside = "the saved data cannot be read, and there is no room to keep a copy of it";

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
    bool unavailable = false;
    lastStored = Stored(storageKey, unavailable);
    if (unavailable) {
        if (saves) NotSaved(kStorageOff);
        return;
    }
    if (!lastStored) return;
    const std::string& text = *lastStored;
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
    unkept = text;
    Engine::Log::Warning(what + "; it could not be kept aside, so it is left as it is, and the game plays on " +
                         playsOn + " and saves nothing over it until it can be kept.");
    NotSaved(kNoRoomAside);
}

std::optional<std::string> LocalStoragePrefsStore::KeepAside(const std::string& text) const {
    // A copy kept earlier is never overwritten: the first free name of .corrupt, .corrupt-2, ...
    std::string aside = storageKey + ".corrupt";
    bool unavailable = false;
    for (int n = 2; Stored(aside, unavailable); ++n) aside = storageKey + ".corrupt-" + std::to_string(n);
    if (unavailable || !EdgefallStorageSet(aside.c_str(), text.c_str())) return std::nullopt;
    return aside;
}

bool LocalStoragePrefsStore::NotSaved(const std::string& why) {
    if (failing == why) return false;
    failing = why;
    Engine::Log::Warning("Progress is not being saved: " + why +
                         "; what is stored is left as it is, and the game tries again.");
    TellPageNotSaving(why.c_str());
    return false;
}

void LocalStoragePrefsStore::TakeOverSaving() {
    if (saves) return;
    saves = true;
    Engine::Log::Info("Saved data in local storage \"" + storageKey +
                      "\": the tab that saved is closed; this tab saves from now on.");
    Save();
}

bool LocalStoragePrefsStore::Save() {
    if (!saves) return false;
    if (unkept) {
        const std::optional<std::string> aside = KeepAside(*unkept);
        if (!aside) return NotSaved(kNoRoomAside);
        Engine::Log::Warning("Saved data in local storage \"" + storageKey +
                             "\" that could not be read was kept as \"" + *aside + "\" now that there is room.");
        unkept.reset();
    }
    bool unavailable = false;
    const std::optional<std::string> stored = Stored(storageKey, unavailable);
    if (unavailable) return NotSaved(kStorageOff);
    if (stored && stored != lastStored) {
        // Another tab saved since this one read or wrote: its progress goes into this one first.
        // What of it cannot be read is kept aside before anything is written over it.
        const ReadResult merged = MergeStoredText(*stored, "Saved data in local storage \"" + storageKey + "\"");
        if ((merged.notASave || !merged.skipped.empty()) && !KeepAside(*stored)) {
            unkept = stored;
            return NotSaved(kNoRoomAside);
        }
    }
    const std::string text = StoredText();
    if (!EdgefallStorageSet(storageKey.c_str(), text.c_str())) return NotSaved(kStorageFull);
    lastStored = text;
    MarkSynced();
    if (failing) {
        failing.reset();
        Engine::Log::Info("Progress is being saved again.");
        TellPageNotSaving(nullptr);
    }
    return true;
}

}  // namespace Web

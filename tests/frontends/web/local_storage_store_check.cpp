// The web store under Node, with a stand-in for the page's local storage: values survive a
// reload, every change is written at once, unreadable data is kept aside with a warning, any
// nesting is read in bounded stack and written back no larger, and the store of a tab that does
// not save never writes.
// Built with em++ by run_local_storage_store_check.sh; no test framework exists for wasm here,
// so failures are printed and counted.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log_capture.h"
#include "frontends/web/local_storage_prefs_store.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(char*, StoredText, (const char* key), {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var pointer = _malloc(size);
    stringToUTF8(value, pointer, size);
    return pointer;
});
// clang-format on

// clang-format off
EM_JS(void, Store, (const char* key, const char* value), {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
});
// clang-format on

std::string Stored(const char* key) {
    char* text = StoredText(key);
    if (!text) return "<none>";
    std::string result(text);
    std::free(text);
    return result;
}

void ValuesSurviveAReloadAndEveryChangeIsWritten() {
    {
        Web::LocalStoragePrefsStore store("test.prefs");
        store.SetInt("CurrentLevel", 7);
        Check(Stored("test.prefs") == R"({"CurrentLevel":7})", "a change is written at once");
        store.SetString("ApplicationCloseTime", "2026-01-02");
        store.SetFloat("Volume", 0.5f);
    }
    Web::LocalStoragePrefsStore reloaded("test.prefs");
    Check(reloaded.GetInt("CurrentLevel") == 7, "the level survives a reload");
    Check(reloaded.GetString("ApplicationCloseTime") == "2026-01-02", "a text survives a reload");
    Check(reloaded.GetFloat("Volume") == 0.5f, "a float survives a reload");
    reloaded.DeleteKey("Volume");
    Check(Stored("test.prefs") == R"({"ApplicationCloseTime":"2026-01-02","CurrentLevel":7})", "a deletion is written");
}

void UnreadableDataIsKeptAsideWithAWarning() {
    for (const std::string bad : {"{not json", "[1, 2]"}) {
        const std::string key = "bad" + std::to_string(bad.size()) + ".prefs";
        const std::string aside = key + ".corrupt";
        Store(key.c_str(), bad.c_str());
        Engine::LogCapture log;
        Web::LocalStoragePrefsStore store(key);
        Check(!store.HasKey("CurrentLevel") && store.Values().empty(), "unreadable data gives an empty store");
        Check(Stored(aside.c_str()) == bad, "the unreadable text is kept aside");
        Check(log.Count(Engine::LogSeverity::Warning) == 1, "one warning says so");
        Check(!log.Entries().empty() && log.Entries()[0].message.find("\"" + key + "\"") != std::string::npos,
              "the warning names where the data was");
        Store(key.c_str(), bad.c_str());
        Web::LocalStoragePrefsStore again(key);
        Check(Stored(aside.c_str()) == bad && Stored((aside + "-2").c_str()) == bad,
              "a second unreadable text never overwrites the first kept copy");
    }
}

void AValueTheStoreCannotHoldCostsOnlyItsOwnKey() {
    Store("odd.prefs", R"({"CurrentLevel": 4, "Hint": [3], "Big": 99999999999})");
    Engine::LogCapture log;
    Web::LocalStoragePrefsStore store("odd.prefs");
    Check(store.GetInt("CurrentLevel") == 4, "the other values load");
    Check(log.Count(Engine::LogSeverity::Warning) == 2, "one warning per unusable value");
    store.SetInt("CurrentLevel", 5);
    Check(Stored("odd.prefs") == R"({"Big":99999999999,"CurrentLevel":5,"Hint":[3]})",
          "unusable values are written back unchanged");
    Check(Stored("odd.prefs.corrupt") == "<none>", "nothing is moved aside");
}

// Nesting in the page's own stack: a value nested within the reader's depth is written back as it
// was read, compact; one nested a hundred thousand deep (what once left the page on "Loading..."
// at every reload) costs only its own key, and the whole original is kept aside.
void NestingCostsBoundedStackAndTheSaveNeverGrows() {
    const struct {
        const char* key;
        size_t depth;
        const char* open;
        const char* close;
        bool kept;
    } cases[] = {
        {"nested64.prefs", 64, "[ ", " ]", true},
        {"nested100000.prefs", 100000, "[", "]", false},
    };
    for (const auto& c : cases) {
        std::string nested;
        for (size_t i = 0; i < c.depth; ++i) nested += c.open;
        nested += "1";
        for (size_t i = 0; i < c.depth; ++i) nested += c.close;
        const std::string saved = "{\"CurrentLevel\": 12, \"X\": " + nested + ", \"Stars.3\": 2}";
        Store(c.key, saved.c_str());
        Engine::LogCapture log;
        Web::LocalStoragePrefsStore store(c.key);
        Check(store.GetInt("CurrentLevel") == 12 && store.GetInt("Stars.3") == 2, "the other keys load");
        Check(log.Count(Engine::LogSeverity::Warning) == 1, "one warning says what was found");
        store.SetInt("CurrentLevel", 13);
        const std::string written = Stored(c.key);
        Check(written.size() <= saved.size(), "nothing grows by being read and written");
        if (c.kept) {
            std::string compact = nested;
            std::erase(compact, ' ');
            Check(written == "{\"CurrentLevel\":13,\"Stars.3\":2,\"X\":" + compact + "}",
                  "a nesting within the reader's depth is kept as it was read, compact");
        } else {
            Check(written == R"({"CurrentLevel":13,"Stars.3":2})", "the nested key alone is gone");
            Check(Stored((std::string(c.key) + ".corrupt").c_str()) == saved, "the whole original is kept aside");
        }
    }
}

// The store of a tab that another tab saves for: it reads the save, writes nothing whatever
// changes, and says so once; what is stored and not a save stays where it is.
void AStoreThatDoesNotSaveOnlyReads() {
    const std::string saved = R"({"CurrentLevel":10,"Stars.9":3})";
    Store("tab.prefs", saved.c_str());
    {
        Engine::LogCapture log;
        Web::LocalStoragePrefsStore store("tab.prefs", false);
        Check(!store.Saves(), "the store knows it does not save");
        Check(store.GetInt("CurrentLevel") == 10 && store.GetInt("Stars.9") == 3, "the save is read");
        store.SetInt("CurrentLevel", 5);
        store.DeleteKey("Stars.9");
        store.DeleteAll();
        Check(!store.Save(), "saving says that nothing was written");
        Check(Stored("tab.prefs") == saved, "no change reaches local storage");
        Check(log.Count(Engine::LogSeverity::Warning) == 1 && log.Count(Engine::LogSeverity::Error) == 0,
              "one warning, and no error at any change");
    }
    Store("tabbad.prefs", "{not json");
    Engine::LogCapture log;
    Web::LocalStoragePrefsStore store("tabbad.prefs", false);
    store.SetInt("CurrentLevel", 2);
    Check(store.Values().size() == 1, "unreadable data gives an empty store");
    Check(Stored("tabbad.prefs") == "{not json" && Stored("tabbad.prefs.corrupt") == "<none>",
          "unreadable data is left where it is, not kept aside");
}

}  // namespace

int main() {
    ValuesSurviveAReloadAndEveryChangeIsWritten();
    UnreadableDataIsKeptAsideWithAWarning();
    AValueTheStoreCannotHoldCostsOnlyItsOwnKey();
    NestingCostsBoundedStackAndTheSaveNeverGrows();
    AStoreThatDoesNotSaveOnlyReads();
    std::printf(failures ? "%d check(s) failed\n" : "all checks passed\n", failures);
    return failures ? 1 : 0;
}

// The web store under Node, with a stand-in for the page's local storage: values survive a
// reload, every change is written at once, and unreadable data is kept aside with a warning.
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

EM_JS(char*, StoredText, (const char* key), {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var pointer = _malloc(size);
    stringToUTF8(value, pointer, size);
    return pointer;
});

EM_JS(void, Store, (const char* key, const char* value), {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
});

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
    for (const char* bad : {"{not json", "[1, 2]", R"({"CurrentLevel": [3]})", R"({"CurrentLevel": 99999999999})"}) {
        Store("bad.prefs", bad);
        Engine::LogCapture log;
        Web::LocalStoragePrefsStore store("bad.prefs");
        Check(!store.HasKey("CurrentLevel") && store.Values().empty(), "unreadable data gives an empty store");
        Check(Stored("bad.prefs.corrupt") == bad, "the unreadable text is kept aside");
        Check(log.Count(Engine::LogSeverity::Warning) == 1, "one warning says so");
        Check(!log.Entries().empty() && log.Entries()[0].message.find("\"bad.prefs\"") != std::string::npos,
              "the warning names where the data was");
    }
}

}  // namespace

int main() {
    ValuesSurviveAReloadAndEveryChangeIsWritten();
    UnreadableDataIsKeptAsideWithAWarning();
    std::printf(failures ? "%d check(s) failed\n" : "all checks passed\n", failures);
    return failures ? 1 : 0;
}

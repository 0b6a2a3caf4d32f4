#include "frontends/web/local_storage_prefs_store.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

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
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the top level is not an object");
        for (const auto& [key, v] : j.items()) {
            if (v.is_number_integer()) {
                const auto n = v.get<int64_t>();
                if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("\"" + key + "\" is out of range");
                values[key] = static_cast<int32_t>(n);
            } else if (v.is_number()) {
                values[key] = v.get<float>();
            } else if (v.is_string()) {
                values[key] = v.get<std::string>();
            } else {
                throw std::runtime_error("\"" + key + "\" is neither a number nor a text");
            }
        }
    } catch (const std::exception& e) {
        values.clear();
        const std::string aside = storageKey + ".corrupt";
        EdgefallStorageSet(aside.c_str(), text.c_str());
        Engine::Log::Warning("Saved data in local storage \"" + storageKey + "\" could not be read (" + e.what() +
                             "); starting with empty progress. The unreadable data was kept as \"" + aside + "\".");
    }
}

bool LocalStoragePrefsStore::Save() {
    nlohmann::json j = nlohmann::json::object();
    // No structured binding here: clang 14 cannot capture one in a lambda.
    for (const auto& entry : values) {
        std::visit([&](const auto& x) { j[entry.first] = x; }, entry.second);
    }
    if (!EdgefallStorageSet(storageKey.c_str(), j.dump().c_str())) {
        Engine::Log::Error("Could not write saved data to local storage \"" + storageKey + "\"");
        return false;
    }
    return true;
}

}  // namespace Web

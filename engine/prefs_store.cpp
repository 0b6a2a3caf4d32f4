#include "engine/prefs_store.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {
std::unique_ptr<PrefsStore>& CurrentStore() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}
}  // namespace

int32_t PrefsStore::GetInt(const std::string& key, int32_t fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void PrefsStore::Set(const std::string& key, Value value) {
    values[key] = std::move(value);
    Changed();
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (values.erase(key)) Changed();
}

void PrefsStore::DeleteAll() {
    values.clear();
    Changed();
}

std::string PrefsStore::StoredText(int indent) const {
    nlohmann::json j = nlohmann::json::object();
    // No structured binding in the lambda: clang 14 (the web and fuzz builds) cannot capture one.
    for (const auto& entry : values) {
        std::visit([&](const auto& x) { j[entry.first] = x; }, entry.second);
    }
    return j.dump(indent);
}

std::optional<std::string> PrefsStore::ReadStoredText(const std::string& text) {
    std::map<std::string, Value> read;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) return "the top level is not an object";
        for (const auto& [key, v] : j.items()) {
            if (v.is_number_integer()) {
                const auto n = v.get<int64_t>();
                if (n < INT32_MIN || n > INT32_MAX) return "\"" + key + "\" is out of range";
                read[key] = static_cast<int32_t>(n);
            } else if (v.is_number()) {
                read[key] = v.get<float>();
            } else if (v.is_string()) {
                read[key] = v.get<std::string>();
            } else {
                return "\"" + key + "\" is neither a number nor a text";
            }
        }
    } catch (const nlohmann::json::exception& e) {
        return std::string(e.what());
    }
    values = std::move(read);
    return std::nullopt;
}

PrefsStore& PrefsStore::Current() { return *CurrentStore(); }

void PrefsStore::SetCurrent(std::unique_ptr<PrefsStore> store) {
    CurrentStore() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

}  // namespace Engine

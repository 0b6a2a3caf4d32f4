#include "engine/prefs_store.h"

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

PrefsStore& PrefsStore::Current() { return *CurrentStore(); }

void PrefsStore::SetCurrent(std::unique_ptr<PrefsStore> store) {
    CurrentStore() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

}  // namespace Engine

#pragma once
// The persistent key-value store: int, float and string values by key. Values are held in
// memory; Save() makes them durable where the backend has a durable place.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class PrefsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    virtual ~PrefsStore() = default;

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int32_t value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    bool HasKey(const std::string& key) const { return values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Returns false (and logs why) when the values could not be made durable.
    virtual bool Save() { return true; }

    const std::map<std::string, Value>& Values() const { return values; }

    // The stored text form, shared by the durable backends: one JSON object, whole numbers as
    // ints, other numbers as floats, texts as strings. ReadStoredText replaces every value or,
    // on bad text, changes nothing and returns what is wrong.
    std::string StoredText(int indent = -1) const;
    std::optional<std::string> ReadStoredText(const std::string& text);

    // The store the game uses. Starts as an in-memory store; frontends install theirs.
    static PrefsStore& Current();
    static void SetCurrent(std::unique_ptr<PrefsStore> store);

protected:
    void Set(const std::string& key, Value value);
    virtual void Changed() {}
    std::map<std::string, Value> values;
};

// Keeps values for the life of the process only (tests, tools).
class MemoryPrefsStore final : public PrefsStore {};

}  // namespace Engine

#pragma once
// The persistent key-value store: int, float and string values by key. Values are held in
// memory; Save() makes them durable where the backend has a durable place.
//
// Only what can be written and read back is taken: a float that is not finite, or a key or text
// that is not valid UTF-8, is refused with a warning and the stored value stays as it was.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PrefsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    // Looked up by any text, so that reading a key named by a literal (as the game does in every
    // frame for some) makes no std::string.
    using ValueMap = std::map<std::string, Value, std::less<>>;

    virtual ~PrefsStore() = default;

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    // The value as a whole number in whatever form it was stored: 5, 5.0 or "5". Nothing when the
    // key is absent or its value is not a whole number in the 32-bit range.
    std::optional<int32_t> GetWholeNumber(std::string_view key) const;
    void SetInt(const std::string& key, int32_t value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    bool HasKey(std::string_view key) const { return values.find(key) != values.end(); }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Moves a value the game cannot use out of the way under "<key>.unusable" (or
    // "<key>.unusable-2", ... when that is taken) and returns that key, so that setting the key
    // again never overwrites what the player had. Nothing when the key is absent.
    std::optional<std::string> KeepAside(const std::string& key);
    // Returns false (and logs why) when the values could not be made durable.
    virtual bool Save() { return true; }

    const ValueMap& Values() const { return values; }

    // The stored text form, shared by the durable backends: one JSON object, whole numbers as
    // ints, other numbers as floats, texts as strings. ReadStoredText replaces every value or, on
    // text that is not a JSON object, changes nothing and returns what is wrong. A single value no
    // store value can hold (null, true, a list, an object, a number beyond the 32-bit int or float
    // range) costs only its own key: it is logged as found in `where`, left out of Values(), and
    // written back unchanged by StoredText, so nothing of a newer or hand-edited save is lost;
    // setting that key moves it aside as KeepAside does.
    std::string StoredText(int indent = -1) const;
    std::optional<std::string> ReadStoredText(const std::string& text, const std::string& where);

    // The store the game uses. Starts as an in-memory store; frontends install theirs.
    static PrefsStore& Current();
    static void SetCurrent(std::unique_ptr<PrefsStore> store);

protected:
    void Set(const std::string& key, Value value);
    virtual void Changed() {}
    ValueMap values;

private:
    // The first free one of "<key>.unusable", "<key>.unusable-2", ...
    std::string AsideKey(const std::string& key) const;
    // Values read that the store cannot hold, as their JSON text, by key.
    std::map<std::string, std::string> unusable;
};

// Keeps values for the life of the process only (tests, tools).
class MemoryPrefsStore final : public PrefsStore {};

}  // namespace Engine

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
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

    // The stored text form, shared by the durable backends: one compact JSON object, whole
    // numbers as ints, other numbers as floats, texts as strings (SaveText reads and writes it in
    // bounded stack and size). A value read and not changed since is written back as the text it
    // was read from, so a save never grows by being read and written.
    //
    // ReadStoredText replaces every value or, on text that is not a JSON object, changes nothing
    // and says why in notASave. A part that cannot be read at all (a bad token, a value nested too
    // deep) costs only its own key: the rest loads and `skipped` says what was left out. A single
    // value no store value can hold (null, true, a list, an object, a number beyond the 32-bit int
    // or float range) costs only its own key too: it is logged as found in `where`, left out of
    // Values(), and written back unchanged by StoredText, so nothing of a newer or hand-edited save
    // is lost; setting that key moves it aside as KeepAside does.
    struct ReadResult {
        std::optional<std::string> notASave;
        std::string skipped;
    };
    std::string StoredText() const;
    ReadResult ReadStoredText(const std::string& text, const std::string& where);

    // Which way a progress value moves forward, for merging two copies of a save.
    enum class Further { Higher, Lower };
    struct ProgressKey {
        std::string name;
        bool isPrefix = false;  // every key that starts with `name`
        Further further = Further::Higher;
    };
    // The keys that hold the player's progress; the game names them (a level reached, a best
    // result, stars), the store only compares them.
    static void SetProgressKeys(std::vector<ProgressKey> keys);
    // Takes in the save another copy of the game stored (another tab, a second copy that got
    // past the lock, a hand edit): of every key this store changed since it last read or wrote,
    // its own value, else the stored one; but a progress key this store moved forward keeps the
    // stored value when that is further. Progress therefore never moves back, whoever wrote last,
    // except by a reset (a progress key set back or deleted), which goes over what is stored.
    // Text that is not a save changes nothing.
    ReadResult MergeStoredText(const std::string& text, const std::string& where);
    // Called by a backend once the values are durable: nothing has changed since.
    void MarkSynced() {
        changed.clear();
        movedBack.clear();
    }
    bool HasUnsavedChanges() const { return !changed.empty(); }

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
    void Touch(const std::string& key);
    // Values read that the store cannot hold, as their JSON text, by key.
    std::map<std::string, std::string, std::less<>> unusable;
    // The text each value was read from, while it is unchanged.
    std::map<std::string, std::string, std::less<>> readText;
    // The keys set, deleted or moved since the store last read or wrote its save.
    std::set<std::string, std::less<>> changed;
    // The progress keys among them that were moved back or deleted on purpose (a reset).
    std::set<std::string, std::less<>> movedBack;
};

// Keeps values for the life of the process only (tests, tools).
class MemoryPrefsStore final : public PrefsStore {};

}  // namespace Engine

/*
 * Keeps preferences in two maps: typed values the getters read, and the JSON text of loaded
 * entries that no typed value can hold. Set is the single door for new values and turns away what
 * would not survive being written and read again. StoredText merges both maps into one JSON
 * object, and ReadStoredText splits such an object back into them. Edits by key and DeleteAll end
 * in Changed, the hook for derived stores; loading does not call it. One process-wide store is
 * reached through Current.
 */
#include "engine/prefs_store.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace Engine {
namespace {

// Built on first use, so a static initialiser elsewhere can already call it. The reference is to
// the pointer itself, which lets SetCurrent replace the store.
std::unique_ptr<PrefsStore>& CurrentStore() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}

bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Why a value cannot be written so that it reads back, or nothing when it can.
std::optional<std::string> Unstorable(const PrefsStore::Value& value) {
    // JSON has no NaN or infinity: the library writes them as null, which ValueOf would refuse on
    // the next load.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) return "the number is not finite";
    if (const std::string* s = std::get_if<std::string>(&value); s && !IsUtf8(*s)) return "the text is not valid UTF-8";
    return std::nullopt;
}

std::optional<int32_t> WholeNumberOf(double number) {
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is rejected
    // too. It must precede the cast, which is undefined for a double outside the int range.
    if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    if (std::floor(number) != number) return std::nullopt;
    return static_cast<int32_t>(number);
}

// "5", "-12", "007" or "5.00"; nothing else, so that a text that merely starts with digits is not
// taken for a number.
std::optional<int32_t> WholeNumberOf(const std::string& text) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t digits = i;
    int64_t number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        // Lets 2147483648 through because "-2147483648" is valid and the sign is applied later.
        // Stopping here also keeps a long run of digits from overflowing the 64-bit sum.
        if (number > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    // No digit was read: "", "-" and ".5" end here.
    if (i == digits) return std::nullopt;
    // A dot counts only with something after it, and only zeros are skipped. "5." stops at the dot
    // and "5.50" at the second 5, so both fail the end-of-text check below.
    if (i < text.size() && text[i] == '.' && i + 1 < text.size()) {
        for (++i; i < text.size() && text[i] == '0';) ++i;
    }
    if (i != text.size()) return std::nullopt;
    if (digits == 1) number = -number;
    // Catches the one value the loop let through without a minus sign, 2147483648.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(number);
}

// A value read from stored text, or nothing when no store value can hold it.
std::optional<PrefsStore::Value> ValueOf(const nlohmann::json& v) {
    // Must come first: is_number_integer() is also true for unsigned values, and one above the
    // int64 range would wrap if read as signed.
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(n);
    }
    // Only floating-point numbers are left here. 5.0 therefore stays a float, while a whole number
    // too large for an int was refused above and is not rounded into one.
    if (v.is_number()) {
        const auto n = v.get<double>();
        if (!(std::fabs(n) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(n);
    }
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

// Called only for what ValueOf refused, so a number here is out of range and a string does not
// occur.
std::string Describe(const nlohmann::json& v) {
    if (v.is_number()) return "the number " + v.dump() + ", beyond what a 32-bit value holds";
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true or false";
    if (v.is_array()) return "a list";
    return "an object";
}

}  // namespace

int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // The stored type must match exactly: a key holding 5.0 or "5" gives the fallback here, while
    // GetWholeNumber would give 5. The other typed getters are as strict.
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

std::optional<int32_t> PrefsStore::GetWholeNumber(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    if (auto* v = std::get_if<float>(&it->second)) return WholeNumberOf(static_cast<double>(*v));
    return WholeNumberOf(std::get<std::string>(it->second));
}

void PrefsStore::Set(const std::string& key, Value value) {
    std::optional<std::string> problem = IsUtf8(key) ? Unstorable(value) : "the key is not valid UTF-8";
    if (problem) {
        Log::Warning("Saved data: a value for \"" + key + "\" was refused because " + *problem +
                     "; it could not be read back. The stored value is unchanged.");
        return;
    }
    // What the store could not hold under this key stays, out of the way, like a value kept aside.
    if (const auto kept = unusable.find(key); kept != unusable.end()) {
        std::string text = std::move(kept->second);
        unusable.erase(kept);
        unusable[AsideKey(key)] = std::move(text);
    }
    values[key] = std::move(value);
    Changed();
}

void PrefsStore::DeleteKey(const std::string& key) {
    // The sum runs both erases; a short-circuiting || would skip the second once the first had
    // removed something.
    const bool erased = values.erase(key) + unusable.erase(key) > 0;
    if (erased) Changed();
}

void PrefsStore::DeleteAll() {
    values.clear();
    unusable.clear();
    Changed();
}

std::optional<std::string> PrefsStore::KeepAside(const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    const std::string aside = AsideKey(key);
    // Inserting into a std::map leaves iterators valid, so the old entry can still be moved from
    // and then erased.
    values[aside] = std::move(it->second);
    values.erase(it);
    Changed();
    return aside;
}

std::string PrefsStore::AsideKey(const std::string& key) const {
    std::string aside = key + ".unusable";
    // Both maps are searched because their keys end up in the same JSON object.
    for (int n = 2; values.count(aside) || unusable.count(aside); ++n) aside = key + ".unusable-" + std::to_string(n);
    return aside;
}

std::string PrefsStore::StoredText(int indent) const {
    nlohmann::json j = nlohmann::json::object();
    // Parsed again so that a kept list or object is written as itself and not as a quoted string.
    for (const auto& [key, text] : unusable) j[key] = nlohmann::json::parse(text);
    // No structured binding in the lambda: clang 14 (the web and fuzz builds) cannot capture one.
    for (const auto& entry : values) {
        // The alternative's type decides the JSON form. A float of 5 is written as 5.0, so it
        // loads as a float again.
        std::visit([&](const auto& x) { j[entry.first] = x; }, entry.second);
    }
    return j.dump(indent);
}

std::optional<std::string> PrefsStore::ReadStoredText(const std::string& text, const std::string& where) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return std::string(e.what());
    }
    if (!j.is_object()) return "the top level is not an object";
    // Filled separately and moved in only after the loop, so the early returns above leave the
    // current values untouched.
    ValueMap read;
    std::map<std::string, std::string> kept;
    for (const auto& [key, v] : j.items()) {
        if (std::optional<Value> value = ValueOf(v)) {
            read[key] = std::move(*value);
            continue;
        }
        kept[key] = v.dump();
        Log::Warning(where + ": the saved \"" + key + "\" is " + Describe(v) +
                     ", which the game cannot use; it is kept as it is, and the other values load.");
    }
    values = std::move(read);
    unusable = std::move(kept);
    return std::nullopt;
}

PrefsStore& PrefsStore::Current() { return *CurrentStore(); }

// Destroys the previous store without calling Save on it, and ends any reference Current returned.
// An empty pointer installs a fresh in-memory store, so Current has something to dereference.
void PrefsStore::SetCurrent(std::unique_ptr<PrefsStore> store) {
    CurrentStore() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

}  // namespace Engine

/*
 * Keeps usable values in one map, the JSON text of unusable ones in a second, and in a third the
 * original text of values unchanged since they were read. Edits update these maps and note the
 * touched keys in changed, with deliberate steps back in progress also noted in movedBack.
 * MergeStoredText uses both sets to lay this store's edits over a save written elsewhere, and
 * StoredText joins the maps into one JSON object.
 */
#include "engine/prefs_store.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/save_text.h"

namespace Engine {
namespace {

// Built at the first call, so code that runs during static initialisation already finds a store.
std::unique_ptr<PrefsStore>& CurrentStore() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}

using SaveText::IsUtf8;

std::vector<PrefsStore::ProgressKey>& ProgressKeys() {
    static std::vector<PrefsStore::ProgressKey> keys;
    return keys;
}

// The first match wins, so where an exact name and a prefix covering it differ in direction, the
// exact one must be listed first. The pointer is good only until SetProgressKeys replaces the
// list.
const PrefsStore::ProgressKey* ProgressKeyOf(std::string_view key) {
    for (const PrefsStore::ProgressKey& p : ProgressKeys()) {
        if (p.isPrefix ? key.substr(0, p.name.size()) == p.name : key == p.name) return &p;
    }
    return nullptr;
}

// Why a value cannot be written so that it reads back, or nothing when it can.
std::optional<std::string> Unstorable(const PrefsStore::Value& value) {
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) return "the number is not finite";
    if (const std::string* s = std::get_if<std::string>(&value); s && !IsUtf8(*s)) return "the text is not valid UTF-8";
    return std::nullopt;
}

std::optional<int32_t> WholeNumberOf(double number) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // It has to come before the cast, which is undefined for numbers out of range.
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
        // The limit is one above the int32 maximum so that "-2147483648" gets through; the range
        // check at the end refuses the same digits without the minus. Checking at each digit also
        // keeps a very long text from overflowing the 64-bit sum.
        if (number > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (i == digits) return std::nullopt;
    // "5.00" runs to the end and gives 5, "5.01" stops at the 1 and is refused, and "5." is
    // refused because a point needs something after it.
    if (i < text.size() && text[i] == '.' && i + 1 < text.size()) {
        for (++i; i < text.size() && text[i] == '0';) ++i;
    }
    if (i != text.size()) return std::nullopt;
    if (digits == 1) number = -number;
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(number);
}

// A value read from stored text (a value SaveText read), or nothing when no store value can hold it.
std::optional<PrefsStore::Value> ValueOf(const std::string& text) {
    const char first = text[0];
    if (first == '"') return SaveText::Unquoted(text);
    if (first != '-' && (first < '0' || first > '9')) return std::nullopt;
    // The spelling decides the type and so which getter finds the value: 5 becomes an int, 5.0 and
    // 5e0 become floats.
    if (text.find_first_of(".eE") == std::string::npos) {
        int64_t number = 0;
        for (size_t i = first == '-' ? 1 : 0; i < text.size(); ++i) {
            number = number * 10 + (text[i] - '0');
            if (number > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
        }
        if (first == '-') number = -number;
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(number);
    }
    // A single number, read whatever the locale.
    JsonParseError error;
    const std::optional<Json> read = Json::Parse(text, error);
    if (!read || !read->IsNumber()) return std::nullopt;
    const double number = read->AsNumber();
    // Checked as a double, before the narrowing to float, and negated so that NaN would fail as
    // well.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(number);
}

// Meant for a text ValueOf turned down: whatever matches no case is reported as a number out of
// range.
std::string Describe(const std::string& text) {
    switch (text[0]) {
    case 'n': return "null";
    case 't':
    case 'f': return "true or false";
    case '[': return "a list";
    case '{': return "an object";
    default: break;
    }
    const std::string shown = text.size() > 24 ? text.substr(0, 24) + "..." : text;
    return "the number " + shown + ", beyond what a 32-bit value holds";
}

std::string ValueText(const PrefsStore::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return SaveText::FloatText(*f);
    return SaveText::Quoted(std::get<std::string>(value));
}

// What a read of stored text gives, before it replaces a store's values.
struct ReadValues {
    PrefsStore::ValueMap values;
    std::map<std::string, std::string, std::less<>> unusable, readText;
};

// Warnings for values the game cannot use: one each for the first few, then one for the rest,
// so a save of thousands of them cannot flood the log.
constexpr size_t kMostUnusableWarnings = 8;

ReadValues ValuesOf(SaveText::Read& read, const std::string& where, bool quiet) {
    ReadValues out;
    size_t unusable = 0;
    for (SaveText::Member& member : read.members) {
        if (std::optional<PrefsStore::Value> value = ValueOf(member.text)) {
            out.values[member.key] = std::move(*value);
            out.readText[member.key] = std::move(member.text);
            continue;
        }
        // The count rises only when not quiet, so a quiet read also skips the summary below. Ten
        // unusable values give eight warnings and then "2 more".
        if (!quiet && ++unusable <= kMostUnusableWarnings) {
            Log::Warning(where + ": the saved \"" + member.key + "\" is " + Describe(member.text) +
                         ", which the game cannot use; it is kept as it is, and the other values load.");
        }
        out.unusable[member.key] = std::move(member.text);
    }
    if (unusable > kMostUnusableWarnings) {
        Log::Warning(where + ": " + std::to_string(unusable - kMostUnusableWarnings) +
                     " more saved values the game cannot use are kept as they are.");
    }
    return out;
}

// Strict: equal values are not further in either direction.
bool IsFurther(const PrefsStore::ProgressKey& progress, int32_t value, int32_t than) {
    return progress.further == PrefsStore::Further::Higher ? value > than : value < than;
}

// Five entries give the first three joined by "; " and then "; and 2 more". An empty list gives an
// empty text, meaning nothing was left out.
std::string SkippedText(const std::vector<std::string>& skipped) {
    std::string text;
    constexpr size_t kMostNamed = 3;
    for (size_t i = 0; i < skipped.size() && i < kMostNamed; ++i) text += (i ? "; " : "") + skipped[i];
    if (skipped.size() > kMostNamed) text += "; and " + std::to_string(skipped.size() - kMostNamed) + " more";
    return text;
}

std::optional<int32_t> WholeNumberOf(const PrefsStore::Value& value) {
    if (const auto* v = std::get_if<int32_t>(&value)) return *v;
    if (const auto* v = std::get_if<float>(&value)) return WholeNumberOf(static_cast<double>(*v));
    return WholeNumberOf(std::get<std::string>(value));
}

std::optional<int32_t> WholeNumberIn(const PrefsStore::ValueMap& values, std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return WholeNumberOf(it->second);
}

}  // namespace

// The getters do not convert: a number stored as 5.0 or "5" gives the fallback here, while
// GetWholeNumber accepts it. A key held only in unusable counts as absent.
int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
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

std::optional<int32_t> PrefsStore::GetWholeNumber(std::string_view key) const { return WholeNumberIn(values, key); }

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
        const std::string aside = AsideKey(key);
        unusable[aside] = std::move(text);
        // MergeStoredText carries over only keys listed in changed, so without this entry the text
        // moved aside would be lost in a merge.
        changed.insert(aside);
    }
    if (const ProgressKey* progress = ProgressKeyOf(key)) {
        const std::optional<int32_t> before = WholeNumberIn(values, key);
        const std::optional<int32_t> after = WholeNumberOf(value);
        // Marks a reset when the old value is a number and the new one is behind it or no number
        // at all. Where higher is further, going from 7 to 5 or to "abc" is marked, 7 to 9 is not.
        // A later advance does not take the mark off. This must run before the old value is
        // overwritten and the new one moved away.
        if (before && !(after && !IsFurther(*progress, *before, *after))) movedBack.insert(key);
    }
    values[key] = std::move(value);
    Touch(key);
    // Comes last so that a backend's override sees the maps and key sets already updated.
    Changed();
}

void PrefsStore::Touch(const std::string& key) {
    // Otherwise StoredText would go on writing the old text in place of the new value.
    readText.erase(key);
    changed.insert(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    // Adding the two counts makes both erasures run; a short-circuiting "or" could skip the
    // second.
    const bool erased = values.erase(key) + unusable.erase(key) > 0;
    // Deleting an absent key is not noted as a change, so a later merge does not remove that key
    // from the other copy's save.
    if (!erased) return;
    if (ProgressKeyOf(key)) movedBack.insert(key);
    Touch(key);
    Changed();
}

// The names are noted before the maps are cleared, because a merge learns of a deletion only from
// changed. A key that exists only in another copy's save is not noted and survives the merge.
void PrefsStore::DeleteAll() {
    for (const auto& entry : values) {
        changed.insert(entry.first);
        if (ProgressKeyOf(entry.first)) movedBack.insert(entry.first);
    }
    for (const auto& entry : unusable) changed.insert(entry.first);
    values.clear();
    unusable.clear();
    readText.clear();
    Changed();
}

std::optional<std::string> PrefsStore::KeepAside(const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    const std::string aside = AsideKey(key);
    values[aside] = std::move(it->second);
    // Inserting into a std::map leaves iterators valid, so it still points at the old entry here.
    values.erase(it);
    // The original text moves along, so the value is still written exactly as it was read.
    if (const auto text = readText.find(key); text != readText.end()) {
        readText[aside] = std::move(text->second);
        readText.erase(key);
    }
    // Both names are noted, so a merge drops the old key and adds the new one. movedBack is left
    // alone: if the other copy holds a whole number under a progress key, that number stays.
    changed.insert(key);
    changed.insert(aside);
    Changed();
    return aside;
}

// Looks in both maps, since StoredText counts on no key being in both.
std::string PrefsStore::AsideKey(const std::string& key) const {
    std::string aside = key + ".unusable";
    for (int n = 2; values.count(aside) || unusable.count(aside); ++n) aside = key + ".unusable-" + std::to_string(n);
    return aside;
}

std::string PrefsStore::StoredText() const {
    std::string text = "{";
    const auto add = [&](const std::string& key, const std::string& valueText) {
        // A size above 1 means a member already follows the opening brace.
        if (text.size() > 1) text += ',';
        text += SaveText::Quoted(key);
        text += ':';
        text += valueText;
    };
    // Both maps are sorted and share no key: written as one sorted object.
    auto kept = unusable.begin();
    for (const auto& [key, value] : values) {
        // Merges two sorted sequences: with a and c in values and b in unusable, the order written
        // is a, b, c. The loop after this one writes the unusable keys that sort behind the last
        // value.
        for (; kept != unusable.end() && kept->first < key; ++kept) add(kept->first, kept->second);
        const auto read = readText.find(key);
        add(key, read != readText.end() ? read->second : ValueText(value));
    }
    for (; kept != unusable.end(); ++kept) add(kept->first, kept->second);
    return text + "}";
}

PrefsStore::ReadResult PrefsStore::ReadStoredText(const std::string& text, const std::string& where) {
    SaveText::Read read = SaveText::Parse(text);
    // Returns before any map is touched, so the store keeps its values when the text is no JSON
    // object.
    if (read.notAnObject) return {read.notAnObject, {}};
    ReadValues got = ValuesOf(read, where, false);
    values = std::move(got.values);
    unusable = std::move(got.unusable);
    readText = std::move(got.readText);
    // The values now equal the text just read, so edits made before the read no longer count as
    // unsaved.
    changed.clear();
    movedBack.clear();
    return {std::nullopt, SkippedText(read.skipped)};
}

// Should run before progress values are set: keys edited earlier are not examined again, so a step
// back made before this call goes unmarked.
void PrefsStore::SetProgressKeys(std::vector<ProgressKey> keys) { ProgressKeys() = std::move(keys); }

PrefsStore::ReadResult PrefsStore::MergeStoredText(const std::string& text, const std::string& where) {
    SaveText::Read read = SaveText::Parse(text);
    if (read.notAnObject) return {read.notAnObject, {}};
    // Read quietly, so a merge does not log unusable values.
    ReadValues theirs = ValuesOf(read, where, true);
    std::set<std::string, std::less<>> kept;
    for (const std::string& key : changed) {
        // Progress this store moved forward stays only where it is further than theirs; moved back
        // on purpose (a reset), it goes over theirs like any other change.
        if (const ProgressKey* progress = ProgressKeyOf(key); progress && !movedBack.count(key)) {
            const std::optional<int32_t> mine = WholeNumberIn(values, key);
            const std::optional<int32_t> stored = WholeNumberIn(theirs.values, key);
            // Where higher is further, mine 7 against a stored 5 goes over it, while a stored 9 or
            // an equal 7 stays and the key drops out of changed. If the stored value is no whole
            // number, mine goes over it; if only mine is none, the stored one stays.
            if (stored && !(mine && IsFurther(*progress, *mine, *stored))) continue;
        }
        kept.insert(key);
        // Cleared from all three maps first, so a key deleted here, which matches neither branch
        // below, ends up absent from the result.
        theirs.values.erase(key);
        theirs.unusable.erase(key);
        theirs.readText.erase(key);
        if (const auto mine = values.find(key); mine != values.end()) {
            theirs.values[key] = mine->second;
            if (const auto mineText = readText.find(key); mineText != readText.end())
                theirs.readText[key] = mineText->second;
        } else if (const auto aside = unusable.find(key); aside != unusable.end()) {
            theirs.unusable[key] = aside->second;
        }
    }
    // Everything not edited here takes the other save's state, so an unedited key missing there
    // disappears here too.
    values = std::move(theirs.values);
    unusable = std::move(theirs.unusable);
    readText = std::move(theirs.readText);
    // What now differs from the stored save is what this store put over it.
    std::erase_if(movedBack, [&](const std::string& key) { return !kept.count(key); });
    // Comes after the erase above, which still reads kept. If none of this store's edits went over
    // the other save, changed ends up empty and HasUnsavedChanges turns false.
    changed = std::move(kept);
    return {std::nullopt, SkippedText(read.skipped)};
}

PrefsStore& PrefsStore::Current() { return *CurrentStore(); }

void PrefsStore::SetCurrent(std::unique_ptr<PrefsStore> store) {
    // A null store is replaced by an empty in-memory one, so Current always has something to
    // return. The previous store is destroyed without a call to Save here, and references obtained
    // from Current before this are no longer valid.
    CurrentStore() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

}  // namespace Engine

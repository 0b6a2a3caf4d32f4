/*
 * Packs the saved progress into one line of text and merges such a line back into a store. Of
 * writes the accepted entries as a JSON object, encodes it and appends a checksum, giving
 * "EF1-body-checksum". TakeIn undoes these steps in reverse, and both filter entries through
 * ProgressKeyOf and Sound, so a key or range changed there changes what is written and what is
 * accepted alike.
 */
#include "game/progress_code.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/save_text.h"
#include "game/best_results.h"
#include "game/game_manager.h"
#include "game/level_score.h"

namespace Game::ProgressCode {
namespace {

constexpr std::string_view kPrefix = "EF";
constexpr int kVersion = 1;
// The dash is both a digit here and the separator of the code's parts, so a body may contain
// dashes.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Far more than any player's progress; a longer paste is no code of ours.
constexpr size_t kMaxCodeLength = 64 * 1024;

// No padding is written: the single byte "A" (65) becomes "QQ". Bits already written stay in the
// buffer and drift out at the top, which is harmless because at most the low 12 are still needed.
std::string Base64(std::string_view bytes) {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) out += kAlphabet[(bits >> (count -= 6)) & 63];
    }
    if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
    return out;
}

// The search length of 64 keeps the alphabet's closing null from counting as a digit. Fewer than 8
// bits left at the end are dropped: "QQ" holds 12 bits, giving 65 and 4 spare ones.
std::optional<std::string> FromBase64(std::string_view text) {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
        if (!at) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(at - kAlphabet);
        count += 6;
        if (count >= 8) out += static_cast<char>((bits >> (count -= 8)) & 0xff);
    }
    return out;
}

// Filled from the right over zeros, so the result is 8 digits even for a small hash; TakeIn relies
// on that length.
std::string Check(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = digits[hash & 15];
    return out;
}

// The smallest value a progress key may hold, and the largest (stars).
bool Sound(const std::string& key, int32_t value) {
    const auto isLevelKey = [&](std::string_view prefix) {
        // A level key is the prefix and a number of one to nine digits with no leading zero.
        if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size() || key[prefix.size()] == '0') return false;
        for (size_t i = prefix.size(); i < key.size(); ++i)
            if (key[i] < '0' || key[i] > '9' || i - prefix.size() > 8) return false;
        return true;
    };
    if (key == GameManager::CurrentLevelKey) return value >= 1;
    if (isLevelKey(BestResults::KeyPrefix)) return value >= 1;
    if (isLevelKey(BestResults::StarsKeyPrefix)) return value >= 1 && value <= LevelScore::MaxStars;
    return false;
}

// The result points into the given list, which must outlive it.
const Engine::PrefsStore::ProgressKey* ProgressKeyOf(const std::vector<Engine::PrefsStore::ProgressKey>& keys,
                                                     const std::string& key) {
    for (const auto& p : keys)
        if (p.isPrefix ? key.rfind(p.name, 0) == 0 : key == p.name) return &p;
    return nullptr;
}

}  // namespace

std::string Of(const Engine::PrefsStore& store) {
    const auto keys = GameManager::ProgressKeys();
    std::string json = "{";
    for (const auto& [key, value] : store.Values()) {
        const std::optional<int32_t> number = store.GetWholeNumber(key);
        // One bad value makes TakeIn refuse a whole code, so such entries are left out here.
        if (!ProgressKeyOf(keys, key) || !number || !Sound(key, *number)) continue;
        if (json.size() > 1) json += ',';
        json += Engine::SaveText::Quoted(key) + ':' + std::to_string(*number);
    }
    json += '}';
    const std::string body = Base64(json);
    return std::string(kPrefix) + std::to_string(kVersion) + "-" + body + "-" + Check(body);
}

// Returns the message to show when the code is refused, and nothing when it was taken in, even if
// no value was further.
std::optional<std::string> TakeIn(const std::string& pasted, Engine::PrefsStore& store) {
    // White space a copy and paste may bring along is not part of the code.
    std::string code;
    for (const char c : pasted)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') code += c;
    if (code.empty()) return "There is no progress code to take in: copy one first.";
    if (code.size() > kMaxCodeLength) return "This is not a progress code: it is far too long.";
    if (code.rfind(kPrefix, 0) != 0) return "This is not a progress code: a code starts with \"EF\".";
    size_t at = kPrefix.size();
    int version = 0;
    // The bound keeps the number from overflowing: "12345" stops at 1234, and the 5 found where a
    // dash belongs refuses the code.
    for (; at < code.size() && code[at] >= '0' && code[at] <= '9' && version < 1000; ++at)
        version = version * 10 + (code[at] - '0');
    if (at == kPrefix.size() || at >= code.size() || code[at] != '-')
        return "This is not a progress code: its version is missing.";
    if (version > kVersion)
        return "This progress code comes from a newer version of the game; update the game to take it in.";
    // The checksum has no dash, so the last one ends the body. With a single dash both positions
    // coincide, which the test below refuses.
    const size_t dash = code.rfind('-');
    const std::string body = code.substr(at + 1, dash - at - 1);
    if (dash == at || code.size() - dash - 1 != 8 || Check(body) != code.substr(dash + 1))
        return "This progress code is damaged or cut short: copy the whole code again.";
    const std::optional<std::string> json = FromBase64(body);
    const Engine::SaveText::Read read = json ? Engine::SaveText::Parse(*json) : Engine::SaveText::Read{};
    if (!json || read.notAnObject || !read.skipped.empty()) return "This progress code cannot be read.";

    const auto keys = GameManager::ProgressKeys();
    std::vector<std::pair<std::string, int32_t>> values;
    for (const Engine::SaveText::Member& member : read.members) {
        // A throwaway store reads the member, so numbers are judged by the same GetWholeNumber as
        // saved ones.
        Engine::MemoryPrefsStore one;
        one.ReadStoredText("{" + Engine::SaveText::Quoted(member.key) + ":" + member.text + "}", "progress code");
        const std::optional<int32_t> number = one.GetWholeNumber(member.key);
        if (!ProgressKeyOf(keys, member.key) || !number || !Sound(member.key, *number))
            return "This progress code holds a value no progress has (\"" + member.key + "\").";
        values.emplace_back(member.key, *number);
    }
    // Checked whole before anything changes; then each value goes in where it is further.
    for (const auto& [key, value] : values) {
        // Never null here, since the loop above refused unknown keys.
        const auto* progress = ProgressKeyOf(keys, key);
        const std::optional<int32_t> now = store.GetWholeNumber(key);
        // Where higher is further, a stored 5 gives way to 7 but not to 5 or 3; a missing or
        // unsound stored value always gives way.
        const bool further = !now || !Sound(key, *now) ||
                             (progress->further == Engine::PrefsStore::Further::Higher ? value > *now : value < *now);
        if (further) store.SetInt(key, value);
    }
    return std::nullopt;
}

}  // namespace Game::ProgressCode

/*
 * Parses one JSON text into a Json tree in a single forward pass. Json::Parse makes a parser for
 * one call; Document skips white space, has Value choose a reader by the next character, and then
 * insists that nothing follows. The readers share the position i, which moves past what they
 * accept. The first failure records its place and reason through Fail, and false travels up
 * through the callers until Document returns nothing.
 */
#include "engine/json.h"

#include <cmath>
#include <limits>

#include "engine/decimal_to_double.h"
#include "engine/stable_sort.h"
#include "engine/utf8.h"

namespace Engine {

// Recursive descent, with the depth bounded by the caller's limit.
class JsonParser {
public:
    JsonParser(std::string_view text, size_t maxDepth, JsonParseError& error)
        : s(text), maxDepth(maxDepth), error(error) {}

    std::optional<Json> Document() {
        // A UTF-8 byte order mark is skipped, but its three bytes still count in reported
        // positions.
        if (s.substr(0, 3) == "\xef\xbb\xbf") i = 3;
        Json value;
        SkipSpace();
        if (!Value(value, 0)) return std::nullopt;
        SkipSpace();
        if (i < s.size()) {
            Fail(i, "text after the end of the value: " + Found());
            return std::nullopt;
        }
        return value;
    }

private:
    // Expects white space to be skipped already and a fresh `out`, since the readers below append
    // to it. After a failure `out` may be half filled; Document drops it.
    bool Value(Json& out, size_t depth) {
        if (i >= s.size()) return Fail(i, "the text ends where a value should be");
        const char c = s[i];
        if (c == '{' || c == '[') {
            // Depth counts the containers already open. With a limit of 1, [1] is read but [[1]]
            // fails at the inner bracket; with 0 only plain values pass.
            if (depth == maxDepth) return Fail(i, "values nested deeper than " + std::to_string(maxDepth));
            return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
        }
        if (c == '"') {
            out.kind = JsonKind::String;
            return String(out.text);
        }
        if (c == '-' || IsDigit(c)) return Number(out);
        if (Word("true")) {
            out = Json(true);
        } else if (Word("false")) {
            out = Json(false);
        } else if (!Word("null")) {
            return Fail(i, "expected a value, found " + Found());
        }
        return true;
    }

    // Matches a prefix only and leaves i alone on a mismatch. In "truex" the word is taken and the
    // x is then refused by whoever reads next.
    bool Word(std::string_view word) {
        if (s.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    }

    bool Array(Json& out, size_t depth) {
        out.kind = JsonKind::Array;
        ++i;
        SkipSpace();
        if (Take(']')) return true;
        for (;;) {
            SkipSpace();
            // The element is parsed in place. The reference stays good during the recursion
            // because deeper calls grow the element's own vectors, not this one. After a comma a
            // value must follow, so [1,] fails here.
            if (!Value(out.items.emplace_back(), depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return Fail(i, "expected ',' or ']' after an element, found " + Found());
        }
    }

    bool Object(Json& out, size_t depth) {
        out.kind = JsonKind::Object;
        ++i;
        SkipSpace();
        if (Take('}')) return true;
        for (;;) {
            SkipSpace();
            if (i >= s.size() || s[i] != '"') return Fail(i, "expected a key in double quotes, found " + Found());
            Json::Member& member = out.members.emplace_back();
            if (!String(member.first)) return false;
            SkipSpace();
            if (!Take(':')) return Fail(i, "expected ':' after a key, found " + Found());
            SkipSpace();
            if (!Value(member.second, depth)) return false;
            SkipSpace();
            if (Take('}')) break;
            if (!Take(',')) return Fail(i, "expected ',' or '}' after a member, found " + Found());
        }
        // Repeats are settled once at the end, by sorting, instead of searching all earlier
        // members for every new key.
        KeepLastOfRepeatedKeys(out.members);
        return true;
    }

    // A key given twice keeps its first place and its last value.
    static void KeepLastOfRepeatedKeys(std::vector<Json::Member>& members) {
        if (members.size() < 2) return;
        // Sorting indices puts equal keys side by side without moving the members. Equal keys must
        // stay in input order, or the last value would not win.
        const std::vector<size_t> order =
            StableOrder(members.size(), [&](size_t a, size_t b) { return members[a].first < members[b].first; });
        std::vector<bool> repeated(members.size(), false);
        bool any = false;
        for (size_t k = 1; k < order.size(); ++k) {
            if (members[order[k]].first != members[order[k - 1]].first) continue;
            // order[k] is a later copy: its value moves to the group's first member.
            size_t first = k - 1;
            while (repeated[order[first]]) --first;
            // Only the value moves; the key stays for the comparisons still to come. For keys a,
            // b, a the order is 0, 2, 1, so member 2 gives its value to member 0 and is marked. A
            // third a would step back over the marked one to member 0 again.
            members[order[first]].second = std::move(members[order[k]].second);
            repeated[order[k]] = true;
            any = true;
        }
        if (!any) return;
        size_t kept = 0;
        for (size_t k = 0; k < members.size(); ++k) {
            if (repeated[k]) continue;
            // Closes the gaps in input order; the test avoids moving a member onto itself.
            if (kept != k) members[kept] = std::move(members[k]);
            ++kept;
        }
        members.resize(kept);
    }

    // Starts on the opening quote and ends just past the closing one, appending the decoded text
    // to `out`.
    bool String(std::string& out) {
        const size_t start = i;
        ++i;  // the opening quote
        while (i < s.size()) {
            const char c = s[i];
            if (c == '"') {
                ++i;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return Fail(i, "a control character inside a text");
            if (c == '\\') {
                if (!Escape(out)) return false;
                continue;
            }
            const size_t length = Utf8::SequenceLength(s.substr(i));
            if (length == 0) return Fail(i, "a text that is not valid UTF-8");
            out.append(s.substr(i, length));
            i += length;
        }
        // Points at the opening quote, which helps more than the end of the text would.
        return Fail(start, "a text that is never closed");
    }

    bool Escape(std::string& out) {
        const size_t start = i;
        ++i;  // the backslash
        // A backslash at the very end yields '\0', which falls to the default case and fails.
        const char c = i < s.size() ? s[i++] : '\0';
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return Fail(start, "an unknown escape in a text");
        }
        int32_t code = Hex4();
        if (code < 0) return Fail(start, "a \\u escape without four hex digits");
        if (code >= 0xdc00 && code <= 0xdfff) return Fail(start, "half of a surrogate pair");
        if (code >= 0xd800 && code <= 0xdbff) {
            if (s.substr(i, 2) != "\\u") return Fail(start, "half of a surrogate pair");
            i += 2;
            const int32_t low = Hex4();
            // Hex4 gives -1 for bad digits, which is below 0xdc00 and so fails here as well.
            if (low < 0xdc00 || low > 0xdfff) return Fail(start, "half of a surrogate pair");
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        Utf8::Append(out, static_cast<uint32_t>(code));
        return true;
    }

    // Returns -1 when fewer than four characters remain or one is no hex digit; i moves only on
    // success.
    int32_t Hex4() {
        if (s.size() - i < 4) return -1;
        int32_t code = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = s[i + k];
            const int digit = IsDigit(c)               ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        i += 4;
        return code;
    }

    // Checks the grammar first and converts afterwards, so the token handed on is a well-formed
    // number. A fraction or exponent makes it a Float even when its value is whole, as in 1.0 or
    // 1e2.
    bool Number(Json& out) {
        const size_t start = i;
        const bool negative = Take('-');
        if (Take('0')) {
            if (i < s.size() && IsDigit(s[i])) return Fail(start, "a number with a leading zero");
        } else if (!Digits()) {
            return Fail(start, "a number without digits");
        }
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (!Digits()) return Fail(start, "a number without digits after its point");
        }
        if (Take('e') || Take('E')) {
            whole = false;
            if (!Take('+')) Take('-');
            if (!Digits()) return Fail(start, "a number without digits in its exponent");
        }
        const std::string_view token = s.substr(start, i - start);
        if (whole) {
            // Whole numbers within 64 bits stay exact; larger ones read as fractions.
            uint64_t magnitude = 0;
            bool fits = true;
            for (const char c : token.substr(negative ? 1 : 0)) {
                const auto digit = static_cast<uint64_t>(c - '0');
                // Tests before multiplying whether magnitude * 10 + digit would pass the 64-bit
                // maximum. Once false, `fits` stays false, and the wrapped magnitude is not used.
                if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) fits = false;
                magnitude = magnitude * 10 + digit;
            }
            // The negative range reaches one further: -9223372036854775808 is an Integer, while
            // 9223372036854775808 becomes a Float.
            const uint64_t limit = uint64_t{std::numeric_limits<int64_t>::max()} + (negative ? 1 : 0);
            if (fits && magnitude <= limit) {
                out.kind = JsonKind::Integer;
                // Negating as unsigned keeps the lowest int64_t value free of signed overflow.
                out.integer = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
                return true;
            }
        }
        const double value = DecimalToDouble(token);
        if (!std::isfinite(value)) return Fail(start, "the number " + std::string(token) + " is too large");
        out.kind = JsonKind::Float;
        out.number = value;
        return true;
    }

    // Takes a run of digits and tells whether there was at least one.
    bool Digits() {
        const size_t start = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        return i > start;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Take(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }

    void SkipSpace() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    }

    // What stands at the reader, in words.
    std::string Found() const {
        if (i >= s.size()) return "the end of the text";
        const auto c = static_cast<unsigned char>(s[i]);
        // Spaces, control characters and bytes outside ASCII are shown in hex, so the message
        // stays readable.
        if (c > 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
        static constexpr char kHex[] = "0123456789abcdef";
        return std::string("the byte 0x") + kHex[c >> 4] + kHex[c & 0xf];
    }

    bool Fail(size_t at, std::string what) {
        error.byte = at;
        error.line = 1;
        size_t lineStart = 0;
        for (size_t k = 0; k < at && k < s.size(); ++k) {
            if (s[k] == '\n') {
                ++error.line;
                lineStart = k + 1;
            }
        }
        error.column = at - lineStart + 1;
        error.what = std::move(what);
        return false;
    }

    // A view of the caller's text, which must outlive the parser; the resulting Json holds its own
    // copies.
    std::string_view s;
    size_t i = 0;
    size_t maxDepth;
    JsonParseError& error;
};

std::optional<Json> Json::Parse(std::string_view text, JsonParseError& error, size_t maxDepth) {
    return JsonParser(text, maxDepth, error).Document();
}

}  // namespace Engine

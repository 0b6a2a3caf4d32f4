/*
 * Reads a save's top-level JSON object member by member and keeps what can be read. Parse decodes
 * each key, while the value is checked against the grammar and kept as compact text instead of
 * being built into a tree. Parse and the Reader's methods share one position: a failed method
 * leaves it wherever it stopped, so Parse goes back to the member's start, steps over the whole
 * member and notes the reason in the skipped list. Later members are still read. The small
 * functions at the end check UTF-8 and convert single texts and floats.
 */
#include "engine/save_text.h"

#include <cstdint>
#include <map>

#include "engine/json.h"
#include "engine/number_text.h"
#include "engine/utf8.h"

namespace Engine::SaveText {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
public:
    explicit Reader(std::string_view text) : s(text) {}

    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    size_t Position() const { return i; }
    void Seek(size_t position) { i = position; }
    void Step() { ++i; }

    // Skips white space; a comment is skipped too but noted, since a save holds none.
    void SkipSpace() {
        for (;;) {
            while (!AtEnd() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
            if (s.substr(i, 2) == "//") {
                sawComment = true;
                while (!AtEnd() && s[i] != '\n') ++i;
            } else if (s.substr(i, 2) == "/*") {
                sawComment = true;
                const size_t end = s.find("*/", i + 2);
                i = end == std::string_view::npos ? s.size() : end + 2;
            } else {
                return;
            }
        }
    }
    // Reports and clears the flag, so a comment is noted once, at the place where the caller asks;
    // several comments skipped before one call count as one.
    bool TakeComment() {
        const bool saw = sawComment;
        sawComment = false;
        return saw;
    }

    // A string at the reader, copied as it stands into `raw` and decoded into `decoded`; on
    // failure, why.
    std::optional<std::string> String(std::string* raw, std::string* decoded) {
        const size_t start = i;
        ++i;  // the opening quote
        while (!AtEnd()) {
            const char c = s[i];
            if (c == '"') {
                ++i;
                // The raw copy includes both quotes and is made in one go, so a failed text adds
                // nothing to `raw`, whereas `decoded` may hold the part read so far.
                if (raw) raw->append(s.substr(start, i - start));
                return std::nullopt;
            }
            // Without the cast, bytes from 0x80 up would be negative where char is signed and be
            // refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return "a control character inside a text";
            if (c == '\\') {
                if (auto problem = Escape(decoded)) return problem;
                continue;
            }
            const size_t length = Utf8::SequenceLength(s.substr(i));
            if (length == 0) return "a text that is not valid UTF-8";
            if (decoded) decoded->append(s.substr(i, length));
            i += length;
        }
        return "a text that is never closed";
    }

    // One value of any depth at the reader, without recursion, appended to `out` with the white
    // space between its tokens left out.
    std::optional<std::string> Value(std::string& out) {
        // Stands in for the call stack: its last bracket says which closer is due and whether a
        // comma must be followed by a key.
        std::string open;  // the brackets not yet closed
        for (;;) {
            SkipSpace();
            const char c = Peek();
            if (c == '{' || c == '[') {
                if (open.size() == MaxDepth) return "a value nested deeper than " + std::to_string(MaxDepth);
                open += c;
                out += c;
                ++i;
                SkipSpace();
                const char close = c == '{' ? '}' : ']';
                // An empty container is complete at once and must be caught here, because the
                // outer loop expects a value and would refuse the closer; that is also why [1,]
                // fails.
                if (Peek() == close) {
                    out += close;
                    ++i;
                    open.pop_back();
                } else {
                    if (c == '{') {
                        if (auto problem = Key(out)) return problem;
                    }
                    continue;
                }
            } else if (c == '"') {
                if (auto problem = String(&out, nullptr)) return problem;
            } else if (c == '-' || IsDigit(c)) {
                if (auto problem = Number(out)) return problem;
            } else if (!Literal(out)) {
                return AtEnd() ? "the text ends inside a value" : "a token that is not JSON";
            }
            // After a complete value: close what ends here, or go on to the next element.
            for (;;) {
                // Counts the compact text gathered so far, not just the latest element, and runs
                // after each completed value, so an overlong array is refused before it is read to
                // its end. Exactly MaxValueBytes passes.
                if (out.size() > MaxValueBytes)
                    return "a value larger than " + std::to_string(MaxValueBytes) + " bytes";
                // Returns before any white space is skipped, so that Parse does not charge a
                // comment after the value to this member.
                if (open.empty()) return std::nullopt;
                SkipSpace();
                const char close = open.back() == '{' ? '}' : ']';
                if (Peek() == close) {
                    out += close;
                    ++i;
                    open.pop_back();
                    // Closing a bracket completes a value of the enclosing container, so the
                    // checks run again: in [[1]] the 1 is followed by two closings, then `open` is
                    // empty and the value ends.
                    continue;
                }
                if (Peek() != ',') return AtEnd() ? "the text ends inside a value" : "a missing comma";
                out += ',';
                ++i;
                if (open.back() == '{') {
                    SkipSpace();
                    if (auto problem = Key(out)) return problem;
                }
                break;
            }
        }
    }

    // From the start of a member that could not be read, to just past the comma or the closing
    // brace that ends it: brackets are counted and texts stepped over, so nothing inside a value
    // (however deep or broken) is taken for the end of the member.
    void SkipMember() {
        // Kinds of brackets are not matched, just counted. For "a":[1,tru],"b":2 the comma after 1
        // is at depth 1 and is passed; the one after ] is at depth 0 and ends the member, leaving
        // the reader at "b".
        size_t depth = 0;
        while (!AtEnd()) {
            const char c = s[i];
            if (c == '"') {
                for (++i; !AtEnd() && s[i] != '"'; ++i) {
                    // An escape steps over the character it escapes, unless the text ends first.
                    if (s[i] == '\\' && i + 1 < s.size()) ++i;
                }
                if (!AtEnd()) ++i;
                continue;
            }
            ++i;
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && depth > 0) {
                --depth;
            } else if (depth == 0 && (c == ',' || c == '}')) {
                if (c == '}') --i;  // the object's own end, read by the caller
                return;
            }
        }
    }

private:
    // A key inside a nested object and its colon.
    std::optional<std::string> Key(std::string& out) {
        if (Peek() != '"') return AtEnd() ? "the text ends inside a value" : "a key that is not a text";
        if (auto problem = String(&out, nullptr)) return problem;
        SkipSpace();
        if (Peek() != ':') return "a missing colon";
        out += ':';
        ++i;
        return std::nullopt;
    }

    std::optional<std::string> Escape(std::string* decoded) {
        ++i;  // the backslash
        if (AtEnd()) return "a text that is never closed";
        const char c = s[i++];
        const char* simple = nullptr;
        switch (c) {
        case '"': simple = "\""; break;
        case '\\': simple = "\\"; break;
        case '/': simple = "/"; break;
        case 'b': simple = "\b"; break;
        case 'f': simple = "\f"; break;
        case 'n': simple = "\n"; break;
        case 'r': simple = "\r"; break;
        case 't': simple = "\t"; break;
        case 'u': break;
        default: return "an unknown escape in a text";
        }
        if (simple) {
            if (decoded) *decoded += simple;
            return std::nullopt;
        }
        // Gives -1 and stays put unless four hex digits follow. The subtraction cannot wrap, since
        // the position never passes the end.
        const auto hex4 = [&]() -> int32_t {
            if (s.size() - i < 4) return -1;
            int32_t code = 0;
            for (int k = 0; k < 4; ++k) {
                const int d = HexDigit(s[i + k]);
                if (d < 0) return -1;
                code = code * 16 + d;
            }
            i += 4;
            return code;
        };
        int32_t code = hex4();
        if (code < 0) return "a \\u escape without four hex digits";
        if (code >= 0xdc00 && code <= 0xdfff) return "half of a surrogate pair";
        if (code >= 0xd800 && code <= 0xdbff) {
            if (s.substr(i, 2) != "\\u") return "half of a surrogate pair";
            i += 2;
            const int32_t low = hex4();
            // A failed hex4 gives -1, which is below 0xdc00, so this one test also covers missing
            // digits.
            if (low < 0xdc00 || low > 0xdfff) return "half of a surrogate pair";
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        if (decoded) Utf8::Append(*decoded, static_cast<uint32_t>(code));
        return std::nullopt;
    }

    // Checks the form and copies the digits as written, so no precision is lost here and no range
    // is tested: 1e999 passes.
    std::optional<std::string> Number(std::string& out) {
        const size_t start = i;
        if (Peek() == '-') ++i;
        // A leading zero stands alone: in [01] the number ends after the 0, and Value then reports
        // a missing comma at the 1.
        if (Peek() == '0') {
            ++i;
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek())) ++i;
        } else {
            return "a number without digits";
        }
        if (Peek() == '.') {
            ++i;
            if (!IsDigit(Peek())) return "a number without digits after its point";
            while (IsDigit(Peek())) ++i;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++i;
            if (Peek() == '+' || Peek() == '-') ++i;
            if (!IsDigit(Peek())) return "a number without digits in its exponent";
            while (IsDigit(Peek())) ++i;
        }
        out.append(s.substr(start, i - start));
        return std::nullopt;
    }

    bool Literal(std::string& out) {
        for (const std::string_view word : {"true", "false", "null"}) {
            if (s.substr(i, word.size()) == word) {
                out.append(word);
                i += word.size();
                return true;
            }
        }
        return false;
    }

    std::string_view s;
    // Never larger than s.size(): steps are taken after a character was seen there, and substr
    // would throw std::out_of_range beyond it.
    size_t i = 0;
    bool sawComment = false;
};

}  // namespace

Read Parse(std::string_view text) {
    Read read;
    // A UTF-8 byte order mark is not white space to SkipSpace, so left in place it would make the
    // top level look like something other than an object.
    if (text.substr(0, 3) == "\xef\xbb\xbf") text.remove_prefix(3);
    Reader r(text);
    r.SkipSpace();
    if (r.Peek() != '{') {
        read.notAnObject = r.AtEnd() ? "the text is empty" : "the top level is not an object";
        return read;
    }
    r.Step();
    if (r.TakeComment()) read.skipped.push_back("a comment");
    std::map<std::string, size_t, std::less<>> index;
    bool closed = false;
    while (!closed) {
        r.SkipSpace();
        if (r.TakeComment()) read.skipped.push_back("a comment");
        if (r.AtEnd()) {
            read.skipped.push_back("the end: the text stops before the object is closed");
            break;
        }
        // Reached for an empty object and also after a trailing comma, so {"a":1,} is read without
        // a note.
        if (r.Peek() == '}') {
            r.Step();
            break;
        }
        const size_t start = r.Position();
        std::string key;
        std::optional<std::string> problem;
        if (r.Peek() != '"') {
            problem = "a key that is not a text";
        } else {
            problem = r.String(nullptr, &key);
            if (!problem && key.size() > MaxValueBytes) {
                key.clear();
                problem = "a key longer than " + std::to_string(MaxValueBytes) + " bytes";
            }
            if (!problem) {
                r.SkipSpace();
                if (r.Peek() == ':') {
                    r.Step();
                } else {
                    problem = "a missing colon";
                }
            }
        }
        std::string value;
        if (!problem) problem = r.Value(value);
        if (problem) {
            read.skipped.push_back((key.empty() ? "a member" : Quoted(key)) + ": " + *problem);
            // The failure may have come deep inside the value, where the bracket depth is no
            // longer known, so the skip counts from the member's start. That start is not a
            // closing brace, so SkipMember moves forward and the loop cannot stall.
            r.Seek(start);
            r.SkipMember();
            continue;
        }
        if (r.TakeComment()) read.skipped.push_back(Quoted(key) + ": a comment");
        if (const auto it = index.find(key); it != index.end()) {
            // The last value wins but keeps the first one's place: {"a":1,"b":2,"a":3} gives a =
            // 3, then b = 2. A repeat whose value cannot be read leaves the earlier value.
            read.members[it->second].text = std::move(value);
        } else {
            index.emplace(key, read.members.size());
            read.members.push_back({std::move(key), std::move(value)});
        }
        r.SkipSpace();
        if (r.TakeComment()) read.skipped.push_back("a comment");
        if (r.Peek() == ',') {
            r.Step();
        } else if (r.Peek() == '}') {
            r.Step();
            closed = true;
        } else if (r.Peek() != '"') {
            // Two members without a comma between them read on; anything else is stepped over.
            read.skipped.push_back(r.AtEnd() ? "the end: the text stops before the object is closed"
                                             : "text between members");
            r.SkipMember();
        }
    }
    r.SkipSpace();
    if (!r.AtEnd()) read.skipped.push_back("text after the end of the object");
    return read;
}

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8::SequenceLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string Quoted(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    AppendQuoted(out, utf8);
    return out;
}

std::optional<std::string> Unquoted(std::string_view json) {
    // String steps over its first character without looking at it, so the opening quote is checked
    // here.
    if (json.empty() || json[0] != '"') return std::nullopt;
    Reader r(json);
    std::string decoded;
    // String returns a reason on failure, so a set result means there is no text to give. Anything
    // after the closing quote, even a space, is refused too.
    if (r.String(nullptr, &decoded) || !r.AtEnd()) return std::nullopt;
    return decoded;
}

std::string FloatText(float value) { return NumberText::JsonText(value); }

}  // namespace Engine::SaveText

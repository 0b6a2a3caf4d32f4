#include "settings/json_outline.h"

#include "engine/json.h"

namespace Settings::JsonOutline {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(std::string_view text, size_t at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at;
}

// Past the closing quote of the text opening at `at`.
size_t SkipText(std::string_view text, size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return kNowhere;
}

// A number, true, false or null: the reader judges its spelling.
bool IsWordByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+' ||
           c == '.';
}

// Past the value starting at `at`: a text, a word, or an object or array with its brackets
// balanced.
size_t SkipValue(std::string_view text, size_t at) {
    if (at >= text.size()) return kNowhere;
    if (text[at] == '"') return SkipText(text, at);
    if (text[at] != '{' && text[at] != '[') {
        const size_t start = at;
        while (at < text.size() && IsWordByte(text[at])) ++at;
        return at == start ? kNowhere : at;
    }
    char open[Engine::Json::MaxDepth];
    size_t depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = SkipText(text, at);
            if (at == kNowhere) return kNowhere;
            continue;
        }
        if (c == '{' || c == '[') {
            if (depth == Engine::Json::MaxDepth) return kNowhere;
            open[depth++] = c;
        } else if (c == '}' || c == ']') {
            if (open[depth - 1] != (c == '}' ? '{' : '[')) return kNowhere;
            if (--depth == 0) return at + 1;
        }
        ++at;
    }
    return kNowhere;
}

// Walks the members or elements of the object or array opening at `at`: each(at) reads one entry
// from `at` and returns where it ends, or kNowhere. Where the object or array ends, or kNowhere.
template <class Entry>
size_t Walk(std::string_view text, size_t at, char open, char close, Entry each) {
    if (at >= text.size() || text[at] != open) return kNowhere;
    at = SkipSpace(text, at + 1);
    if (at < text.size() && text[at] == close) return at + 1;
    for (;;) {
        at = each(at);
        if (at == kNowhere) return kNowhere;
        at = SkipSpace(text, at);
        if (at >= text.size()) return kNowhere;
        if (text[at] == close) return at + 1;
        if (text[at] != ',') return kNowhere;
        at = SkipSpace(text, at + 1);
    }
}

// Past the array opening at `at`, its elements added to `elements`.
size_t WalkElements(std::string_view text, size_t at, std::vector<TextSpan>& elements) {
    return Walk(text, at, '[', ']', [&](size_t from) {
        const size_t end = SkipValue(text, from);
        if (end != kNowhere) elements.push_back({from, end});
        return end;
    });
}

std::optional<std::vector<Member>> WalkMembers(std::string_view text, TextSpan span, std::string_view listKey,
                                               std::vector<TextSpan>* elements) {
    std::vector<Member> members;
    const size_t end = Walk(text, span.begin, '{', '}', [&](size_t at) {
        if (at >= text.size() || text[at] != '"') return kNowhere;
        const size_t keyEnd = SkipText(text, at);
        if (keyEnd == kNowhere) return kNowhere;
        const std::string_view key = text.substr(at + 1, keyEnd - at - 2);
        for (const char c : key) {
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return kNowhere;
        }
        at = SkipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':') return kNowhere;
        at = SkipSpace(text, at + 1);
        const bool list = elements && key == listKey && at < text.size() && text[at] == '[';
        const size_t valueEnd = list ? WalkElements(text, at, *elements) : SkipValue(text, at);
        if (valueEnd != kNowhere) members.push_back({key, {at, valueEnd}});
        return valueEnd;
    });
    if (end == kNowhere || end != span.end) return std::nullopt;
    return members;
}

}  // namespace

std::optional<TextSpan> Document(std::string_view text) {
    const size_t at = SkipSpace(text, text.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0);
    size_t end = text.size();
    while (end > at && IsSpace(text[end - 1])) --end;
    if (at == end) return std::nullopt;
    // Walking an object or array checks that it closes at the span's end: no second pass here.
    if (text[at] != '{' && text[at] != '[' && SkipValue(text, at) != end) return std::nullopt;
    return TextSpan{at, end};
}

std::optional<std::vector<Member>> Members(std::string_view text, TextSpan span) {
    return WalkMembers(text, span, {}, nullptr);
}

std::optional<std::vector<Member>> Members(std::string_view text, TextSpan span, std::string_view listKey,
                                           std::vector<TextSpan>& elements) {
    return WalkMembers(text, span, listKey, &elements);
}

std::optional<std::vector<TextSpan>> Elements(std::string_view text, TextSpan span) {
    std::vector<TextSpan> elements;
    const size_t end = WalkElements(text, span.begin, elements);
    if (end == kNowhere || end != span.end) return std::nullopt;
    return elements;
}

}  // namespace Settings::JsonOutline

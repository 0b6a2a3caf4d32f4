#pragma once
// Reading and writing the text of a save: one JSON object whose values are numbers, texts or
// anything else a newer or hand-edited save put there.
//
// Nothing here recurses and nothing grows past the text it is given, so a hostile save (nested a
// hundred thousand deep, megabytes of digits) costs bounded stack and time. Each value is kept as
// the text it was read from with the white space between tokens left out, so writing it back is
// never larger than what was read. A part that cannot be read (a bad token, invalid UTF-8, a
// comment, a value nested deeper than MaxDepth or larger than MaxValueBytes) costs only its own
// key: the reader steps over it to the next key and says what was skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::SaveText {

// No save this game writes nests at all; a newer one might, a little.
constexpr size_t MaxDepth = 64;
constexpr size_t MaxValueBytes = 64 * 1024;

struct Member {
    std::string key;   // decoded, valid UTF-8
    std::string text;  // the value's JSON text, white space outside texts left out
};

struct Read {
    // Every member that could be read, in the order of the text; a key given twice keeps its last value.
    std::vector<Member> members;
    // Each part that was skipped, in words ("\"X\": a value nested deeper than 64").
    std::vector<std::string> skipped;
    // Set when the text is no JSON object at all: then nothing was read.
    std::optional<std::string> notAnObject;
};

Read Parse(std::string_view text);

bool IsUtf8(std::string_view text);
// A JSON string for valid UTF-8 text, escaping only what must be escaped.
std::string Quoted(std::string_view utf8);
// The text a JSON string literal stands for, or nothing when `json` is not exactly one.
std::optional<std::string> Unquoted(std::string_view json);
// The shortest JSON number that reads back as exactly `value` (finite), always with a point or an
// exponent so that it reads back as a fraction, not a whole number.
std::string FloatText(float value);

}  // namespace Engine::SaveText

#pragma once
// Where the values of a JSON text lie, found by skipping over them without reading them: a file of
// many records (the level list, the solutions) costs the game's start one pass over its bytes, and
// each record is read when it is first wanted.
//
// Only the outline is checked: the objects and arrays that are walked, their keys, colons and
// commas. A value that is skipped is only balanced (its brackets and texts), so a fault inside it
// is found where that value is read, and the reader names its place. Nothing when the outline is
// not of that form or anything in it is in doubt (an escape in a key, nesting past
// Json::MaxDepth): the caller then reads the whole text, whose reader says what is wrong.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace Settings {

// The bytes [begin, end) of a text.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
};

namespace JsonOutline {

struct Member {
    // The key as written, between its quotes.
    std::string_view key;
    TextSpan value;
};

// The one value the text holds, with white space (and a byte order mark) around it. An object or
// array is checked only when it is walked (Members, Elements), which also finds any text after it.
std::optional<TextSpan> Document(std::string_view text);
// The members of the object at `span`, in order.
std::optional<std::vector<Member>> Members(std::string_view text, TextSpan span);
// As Members, and the value of each member named `listKey` that is an array is walked as Elements
// on the way, its elements added to `elements`: one pass over the text, however long that list.
std::optional<std::vector<Member>> Members(std::string_view text, TextSpan span, std::string_view listKey,
                                           std::vector<TextSpan>& elements);
// The elements of the array at `span`, in order.
std::optional<std::vector<TextSpan>> Elements(std::string_view text, TextSpan span);

}  // namespace JsonOutline
}  // namespace Settings

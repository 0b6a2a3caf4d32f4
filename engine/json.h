#pragma once
// A JSON value of our own, small enough for the web download: null, true/false, a whole number,
// a fraction, a text, an array or an object whose members keep the order they were read or set in.
//
// Parse reads one value with its nesting bounded (so a hostile text costs bounded stack) and says
// where it stopped (line, column and byte) and why. A key given twice keeps its first place and
// its last value. Dump writes the compact form; numbers are written with the fewest digits that
// read back exactly, and bytes that are not UTF-8 become U+FFFD, so a record is never lost to one.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class JsonKind : uint8_t { Null, Boolean, Integer, Float, String, Array, Object };

struct JsonParseError {
    size_t line = 1;    // from 1
    size_t column = 1;  // from 1, in bytes
    size_t byte = 0;    // from 0: where the fault starts
    std::string what;
};

class Json {
public:
    using Member = std::pair<std::string, Json>;
    // Deeper than any file this game reads; a save is read by save_text.h, not by this.
    static constexpr size_t MaxDepth = 128;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : kind(JsonKind::Boolean), boolean(value) {}
    Json(int value) : Json(int64_t{value}) {}
    Json(int64_t value) : kind(JsonKind::Integer), integer(value) {}
    Json(double value) : kind(JsonKind::Float), number(value) {}
    Json(const char* value) : kind(JsonKind::String), text(value) {}
    Json(std::string value) : kind(JsonKind::String), text(std::move(value)) {}
    Json(std::string_view value) : kind(JsonKind::String), text(value) {}

    static Json MakeArray();
    static Json MakeObject();
    // An object of these members, in this order.
    static Json ObjectOf(std::initializer_list<Member> members);

    JsonKind Kind() const { return kind; }
    bool IsNull() const { return kind == JsonKind::Null; }
    bool IsBoolean() const { return kind == JsonKind::Boolean; }
    bool IsInteger() const { return kind == JsonKind::Integer; }
    bool IsNumber() const { return kind == JsonKind::Integer || kind == JsonKind::Float; }
    bool IsString() const { return kind == JsonKind::String; }
    bool IsArray() const { return kind == JsonKind::Array; }
    bool IsObject() const { return kind == JsonKind::Object; }

    // Each of these for a value of its kind only (a number for AsNumber).
    bool AsBoolean() const { return boolean; }
    int64_t AsInteger() const { return integer; }
    double AsNumber() const { return kind == JsonKind::Integer ? static_cast<double>(integer) : number; }
    const std::string& AsString() const { return text; }
    const std::vector<Json>& Items() const { return items; }
    const std::vector<Member>& Members() const { return members; }

    // Elements of an array, members of an object.
    size_t Size() const { return kind == JsonKind::Object ? members.size() : items.size(); }
    const Json& operator[](size_t index) const { return items[index]; }
    // The member under key, or null when there is none (or this is no object).
    const Json* Find(std::string_view key) const;

    // On an object: the member under key gets the value (a new key goes last).
    Json& Set(std::string key, Json value);
    // On an array: one more element.
    Json& Push(Json value);

    std::string Dump() const;
    void DumpTo(std::string& out) const;

    // The one value the text holds (white space around it allowed), or nothing and `error` says
    // what and where.
    static std::optional<Json> Parse(std::string_view text, JsonParseError& error, size_t maxDepth = MaxDepth);

private:
    friend class JsonParser;

    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};

// A JSON string for `text`, escaping only what must be escaped; bytes that are not UTF-8 become
// U+FFFD.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace Engine

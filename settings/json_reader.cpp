/*
 * Turns JSON text into typed fields while gathering warnings and the first failure of one load.
 * Text goes through ReadFile and Parse (or ParsePart for a piece of a larger text) into a Json
 * value, which an ObjectReader then takes apart key by key. An ObjectReader for a nested object
 * borrows the same JsonReader, so a failure at any depth is seen by the readers above it. Once the
 * load has failed, further lookups find nothing and further warnings are dropped. Finish comes
 * last on each object, because it compares the keys present with those asked for so far.
 */
#include "settings/json_reader.h"

#include "engine/bounded_file.h"
#include "engine/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Settings {
namespace {

float ReadFloat(JsonReader& reader, const Json& value, const std::string& pointer) {
    if (!value.IsNumber()) {
        reader.Fail(JsonReader::Place(pointer), "expected a number, found " + JsonReader::Describe(value));
        return 0;
    }
    const double number = value.AsNumber();
    // Written as a negation so that NaN, which compares false with everything, fails too. The
    // check comes before the cast because converting a double beyond the float range is undefined:
    // 1e39 fails here, the largest float being about 3.4e38.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        reader.Fail(JsonReader::Place(pointer), "the number " + value.Dump() + " does not fit a 32-bit float");
        return 0;
    }
    return static_cast<float>(number);
}

int32_t ReadInt(JsonReader& reader, const Json& value, const std::string& pointer) {
    if (!value.IsInteger()) {
        reader.Fail(JsonReader::Place(pointer), "expected an integer, found " + JsonReader::Describe(value));
        return 0;
    }
    const int64_t whole = value.AsInteger();
    // Compared while still 64 bits wide: 2147483648 is one above the largest int32_t and fails
    // here instead of wrapping to a negative number.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
        reader.Fail(JsonReader::Place(pointer), "the integer " + value.Dump() + " does not fit 32 bits");
        return 0;
    }
    return static_cast<int32_t>(whole);
}

}  // namespace

std::string JsonReader::ReadFile(const std::filesystem::path& path) {
    Engine::BoundedFile file = Engine::BoundedFile::Read(path);
    if (!file.Ok()) {
        Fail("", file.error);
        return {};
    }
    // A member of a local is not moved on return by itself; without the move the whole content
    // would be copied.
    return std::move(file.bytes);
}

Json JsonReader::Parse(std::string_view text) {
    if (Failed()) return {};
    // Text of nothing but white space gets a plain message here instead of the parser's line and
    // column.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Fail("", "the file is empty");
        return {};
    }
    return ParsePart(text, {0, text.size()}, 0);
}

Json JsonReader::ParsePart(std::string_view text, TextSpan part, size_t depth) {
    if (Failed()) return {};
    Engine::JsonParseError error;
    // The levels already open around the part are taken off the limit, so a part may nest no
    // deeper than it could inside the whole text. The subtraction is unsigned, so depth must not
    // exceed MaxDepth.
    std::optional<Json> json =
        Json::Parse(text.substr(part.begin, part.end - part.begin), error, Json::MaxDepth - depth);
    if (!json) {
        // Lines and columns as the whole text has them.
        const std::string_view before = text.substr(0, part.begin + error.byte);
        // Line and column count from 1, the column in bytes. For an error at byte 4 of "{", a
        // newline, two spaces and "x", the newline is at 1, so the line is 2 and the column 4 - 2
        // + 1 = 3.
        const size_t lineStart = before.rfind('\n');
        const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        Fail("line " + std::to_string(line) + ", column " + std::to_string(column), "malformed JSON: " + error.what);
        return {};
    }
    return std::move(*json);
}

// A failed load's warnings end with its failure: what follows it was never read.
void JsonReader::Warn(std::string_view place, std::string_view what) {
    if (failure) return;
    warnings.push_back(Message(place, what));
    Engine::Log::Warning(warnings.back());
}

// Joined to this load's list without a second log entry; the caller still gets them with the
// result.
void JsonReader::AddLoggedWarnings(const std::vector<std::string>& logged) {
    if (failure) return;
    warnings.insert(warnings.end(), logged.begin(), logged.end());
}

// Only keeps the message. Run logs it after the body has returned, unless FailLogged has marked it
// as logged.
void JsonReader::Fail(std::string_view place, std::string_view what) {
    if (!failure) failure = Message(place, what);
}

void JsonReader::FailWith(std::string message) {
    if (!failure) failure = std::move(message);
}

void JsonReader::FailLogged(std::string message) {
    // An earlier failure must leave failureLogged untouched, or Run would take that one for logged
    // and it would never reach the log.
    if (failure) return;
    failure = std::move(message);
    failureLogged = true;
}

std::string JsonReader::Message(std::string_view place, std::string_view what) const {
    std::string message = fileName;
    message += ": ";
    if (!place.empty()) {
        message += place;
        message += ": ";
    }
    message += what;
    return message;
}

// Escapes the key as JSON Pointer requires, so that a slash inside a key is not taken for a level:
// "a/b~c" under "/x" gives "/x/a~1b~0c". Going character by character keeps the tilde of "~1" from
// being escaped again.
std::string JsonReader::Child(const std::string& pointer, std::string_view key) {
    std::string child = pointer + "/";
    for (const char c : key) {
        if (c == '~') {
            child += "~0";
        } else if (c == '/') {
            child += "~1";
        } else {
            child += c;
        }
    }
    return child;
}

std::string JsonReader::Child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string JsonReader::Describe(const Json& value) {
    switch (value.Kind()) {
    case Engine::JsonKind::Null: return "null";
    case Engine::JsonKind::Boolean: return "a boolean";
    case Engine::JsonKind::String: return "a string";
    case Engine::JsonKind::Array: return "an array";
    case Engine::JsonKind::Object: return "an object";
    // Numbers leave the switch to be shown with their value; strings, arrays and objects are named
    // by kind only.
    case Engine::JsonKind::Integer:
    case Engine::JsonKind::Float: break;
    }
    return "the number " + value.Dump();
}

// As a stream writes a float (six significant digits); neither a string stream nor printf, which
// would bring their libraries into the web download for this one message.
std::string JsonReader::Number(float value) { return Engine::NumberText::General(value, 6); }

std::string JsonReader::Describe(Range range) {
    const std::string low = !range.HasLowEnd() ? "(-inf" : (range.aboveMin ? "(" : "[") + Number(range.min);
    return low + ", " + Number(range.max) + "]";
}

// Keeps references to the reader and the object, so both must outlive this ObjectReader.
ObjectReader::ObjectReader(JsonReader& reader, const Json& object, std::string pointer)
    : reader(reader), object(object), pointer(std::move(pointer)) {
    if (!object.IsObject()) {
        // The parameter of the same name has been moved from by now, hence the member through
        // this.
        reader.Fail(JsonReader::Place(this->pointer), "expected an object, found " + JsonReader::Describe(object));
    }
}

const Json* ObjectReader::Find(std::string_view key, std::string_view readsAs) {
    // Also covers a value that was not an object: the constructor has failed the load, so the
    // lookup below is not reached.
    if (reader.Failed()) return nullptr;
    // Noted before the lookup, so that Finish knows every key asked for.
    known.emplace_back(key);
    if (const Json* value = object.Find(key)) return value;
    reader.Warn(JsonReader::Child(pointer, key), std::string("missing; reads as ") + std::string(readsAs));
    return nullptr;
}

void ObjectReader::operator()(std::string_view key, float& value) {
    if (const Json* v = Find(key, "zero")) value = ReadFloat(reader, *v, JsonReader::Child(pointer, key));
}

void ObjectReader::operator()(std::string_view key, float& value, float min, float max) {
    const Json* v = Find(key, "zero");
    if (!v) return;
    const std::string at = JsonReader::Child(pointer, key);
    value = ReadFloat(reader, *v, at);
    if (value >= min && value <= max) return;
    // With limits 0 and 1, a stored 1.5 is warned about and becomes 1. std::clamp needs min to be
    // no greater than max.
    const float clamped = std::clamp(value, min, max);
    reader.Warn(at, "must lie within [" + Json(min).Dump() + ", " + Json(max).Dump() + "], found " + v->Dump() +
                        "; clamped to " + Json(clamped).Dump());
    value = clamped;
}

// Has to run before Find. For a range of 0.05 to 20, a missing key fails here, and Find then
// returns nothing without first warning that the key reads as zero.
void ObjectReader::MissingMustAllowZero(std::string_view key, Range range) {
    if (reader.Failed() || object.Find(key) || range.Contains(0)) return;
    reader.Fail(JsonReader::Child(pointer, key),
                "missing, and zero is outside its range " + JsonReader::Describe(range));
}

void ObjectReader::operator()(std::string_view key, float& value, Range range) {
    MissingMustAllowZero(key, range);
    const Json* v = Find(key, "zero");
    if (!v) return;
    const std::string at = JsonReader::Child(pointer, key);
    value = ReadFloat(reader, *v, at);
    // Unlike the min and max overload, a value outside fails the load. If ReadFloat has already
    // failed, its 0 may land here as well, but the first message stands.
    if (!range.Contains(value)) {
        reader.Fail(at, "must lie within " + JsonReader::Describe(range) + ", found " + v->Dump());
    }
}

void ObjectReader::operator()(std::string_view key, Engine::Vec2& value, Range range) {
    // Parts skips its callback when the whole vector is missing, so the range has to be checked
    // here. A single missing part is caught by the float overload inside.
    MissingMustAllowZero(key, range);
    Parts(key, [&](ObjectReader& p) {
        p("x", value.x, range);
        p("y", value.y, range);
    });
}

void ObjectReader::operator()(std::string_view key, Engine::Vec3& value, Range range) {
    MissingMustAllowZero(key, range);
    Parts(key, [&](ObjectReader& p) {
        p("x", value.x, range);
        p("y", value.y, range);
        p("z", value.z, range);
    });
}

void ObjectReader::operator()(std::string_view key, Engine::Float2& value, Range x, Range y) {
    MissingMustAllowZero(key, x);
    MissingMustAllowZero(key, y);
    Parts(key, [&](ObjectReader& p) {
        p("x", value.x, x);
        p("y", value.y, y);
    });
}

void ObjectReader::operator()(std::string_view key, int32_t& value) {
    if (const Json* v = Find(key, "zero")) value = ReadInt(reader, *v, JsonReader::Child(pointer, key));
}

void ObjectReader::operator()(std::string_view key, bool& value) {
    const Json* v = Find(key, "false");
    if (!v) return;
    // No conversion is made: 0, 1 or the string "true" fails the load.
    if (!v->IsBoolean()) {
        reader.Fail(JsonReader::Child(pointer, key), "expected true or false, found " + JsonReader::Describe(*v));
        return;
    }
    value = v->AsBoolean();
}

void ObjectReader::operator()(std::string_view key, std::string& value) {
    const Json* v = Find(key, "empty");
    if (!v) return;
    if (!v->IsString()) {
        reader.Fail(JsonReader::Child(pointer, key), "expected a string, found " + JsonReader::Describe(*v));
        return;
    }
    value = v->AsString();
}

// The nested reader has its own list of known keys and its own pointer, so an unknown key inside
// is reported at its full place. If the value is not an object, the callback still runs, but its
// reads find nothing.
void ObjectReader::Parts(std::string_view key, Engine::FunctionRef<void(ObjectReader&)> read) {
    const Json* v = Find(key, "zero");
    if (!v) return;
    ObjectReader parts(reader, *v, JsonReader::Child(pointer, key));
    read(parts);
    parts.Finish();
}

void ObjectReader::operator()(std::string_view key, Engine::Vec2& value) {
    Parts(key, [&](ObjectReader& p) {
        p("x", value.x);
        p("y", value.y);
    });
}

void ObjectReader::operator()(std::string_view key, Engine::Vec3& value) {
    Parts(key, [&](ObjectReader& p) {
        p("x", value.x);
        p("y", value.y);
        p("z", value.z);
    });
}

void ObjectReader::operator()(std::string_view key, Engine::Float2& value) {
    Parts(key, [&](ObjectReader& p) {
        p("x", value.x);
        p("y", value.y);
    });
}

void ObjectReader::operator()(std::string_view key, Engine::Int2& value) {
    Parts(key, [&](ObjectReader& p) {
        p("x", value.x);
        p("y", value.y);
    });
}

void ObjectReader::operator()(std::string_view key, Engine::Rgba& value) {
    Parts(key, [&](ObjectReader& p) {
        // Channels are fractions, so a value such as 255 fails the load.
        constexpr Range channel{0, 1};
        p("r", value.r, channel);
        p("g", value.g, channel);
        p("b", value.b, channel);
        p("a", value.a, channel);
    });
}

void ObjectReader::operator()(std::string_view key, Engine::Curve& value) {
    std::vector<Engine::CurveKey> keys;
    Array(key, [&](const Json& item, const std::string& at) {
        ObjectReader fields(reader, item, at);
        Engine::CurveKey curveKey;
        fields("time", curveKey.time);
        fields("value", curveKey.value);
        fields("inTangent", curveKey.inTangent);
        fields("outTangent", curveKey.outTangent);
        fields.Finish();
        keys.push_back(curveKey);
    });
    // Assigned even when the key is missing, so an earlier curve is replaced by an empty one,
    // where a missing number leaves its field alone.
    value = Engine::Curve(std::move(keys));
}

// Walks the array itself, because Array would build a pointer string for each element. A missing
// key or a wrong type leaves the vector empty.
void ObjectReader::operator()(std::string_view key, std::vector<int32_t>& value) {
    std::vector<int32_t> codes;
    const Json* v = Find(key, "empty");
    if (v && !v->IsArray()) {
        reader.Fail(JsonReader::Child(pointer, key), "expected an array, found " + JsonReader::Describe(*v));
    } else if (v) {
        codes.reserve(v->Size());
        for (size_t k = 0; k < v->Size() && !reader.Failed(); ++k) {
            const Json& item = (*v)[k];
            // A code's place is spelled out only for its message: a level holds dozens of codes.
            const bool fits = item.IsInteger() && item.AsInteger() >= std::numeric_limits<int32_t>::min() &&
                              item.AsInteger() <= std::numeric_limits<int32_t>::max();
            // ReadInt is reached only by an item that does not fit, and serves to fail the load
            // with its place: a string at index 2 under "codes" is reported at "/codes/2".
            codes.push_back(fits ? static_cast<int32_t>(item.AsInteger())
                                 : ReadInt(reader, item, JsonReader::Child(JsonReader::Child(pointer, key), k)));
        }
    }
    value = std::move(codes);
}

void ObjectReader::Array(std::string_view key, Engine::FunctionRef<void(const Json&, const std::string&)> each) {
    const Json* v = Find(key, "empty");
    if (!v) return;
    const std::string at = JsonReader::Child(pointer, key);
    if (!v->IsArray()) {
        reader.Fail(at, "expected an array, found " + JsonReader::Describe(*v));
        return;
    }
    // The pointer passed on is a temporary that lives only for the call, so a callback that wants
    // to keep it must copy it. The loop stops at the first failure.
    for (size_t k = 0; k < v->Size() && !reader.Failed(); ++k) each((*v)[k], JsonReader::Child(at, k));
}

void ObjectReader::Finish() {
    // After a failure Find no longer notes keys, so the comparison below would mean nothing, and
    // the value may not even be an object.
    if (reader.Failed()) return;
    for (const auto& [key, value] : object.Members()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            reader.Warn(JsonReader::Child(pointer, key), "unknown key, ignored");
        }
    }
}

}  // namespace Settings

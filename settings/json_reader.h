#pragma once
// Reading designer JSON into records. Every message names the file, the place in it (a JSON
// pointer such as /fieldColor/a, "top level", or a line and column for malformed text) and what
// is wrong. Warnings (an unknown key, a missing key that then reads as zero) let the load go on;
// a load error (unreadable file, malformed JSON, a value of the wrong type) fails it, and the
// caller gets the message instead of a record. Both are written to the engine's log as found.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/curve.h"
#include "engine/function_ref.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/math_types.h"
#include "settings/json_outline.h"
#include "settings/load_result.h"
#include "settings/value_range.h"

namespace Settings {

using Json = Engine::Json;

class JsonReader {
public:
    explicit JsonReader(std::string fileName) : fileName(std::move(fileName)) {}

    // Runs one load: body(reader) returns the record, or anything once a read has failed; the
    // first failure's message is then what the caller gets instead of the record.
    template <class T, class Body>
    static LoadResult<T> Run(std::string fileName, Body&& body) {
        JsonReader reader(std::move(fileName));
        T value = body(reader);
        if (!reader.failure) return LoadResult<T>::Loaded(std::move(value), std::move(reader.warnings));
        if (!reader.failureLogged) Engine::Log::Error(*reader.failure);
        return LoadResult<T>::Failed(std::move(*reader.failure), std::move(reader.warnings));
    }

    const std::string& FileName() const { return fileName; }

    // The whole of a regular file of at most Engine::BoundedFile::kContentLimit bytes; anything
    // else fails the load with a message that says why, and reads as empty.
    std::string ReadFile(const std::filesystem::path& path);
    // The value in text; a failure (empty, malformed, or a read failed before) reads as null.
    Json Parse(std::string_view text);
    // The value at `part` of a text, read as Parse reads a whole one; a malformed value is
    // reported at its line and column in the whole text. `depth`: how deeply the part is nested.
    Json ParsePart(std::string_view text, TextSpan part, size_t depth);

    void Warn(std::string_view place, std::string_view what);
    // Takes on warnings that another load already logged.
    void AddLoggedWarnings(const std::vector<std::string>& logged);

    // Fails the load: the first failure's message is kept, and from then on every read is a
    // no-op, so the code after a read needs only to stay safe on the zeros it gets.
    void Fail(std::string_view place, std::string_view what);
    // Fails with a whole message, such as another file's.
    void FailWith(std::string message);
    // Fails with an error that another load already logged.
    void FailLogged(std::string message);
    bool Failed() const { return failure.has_value(); }

    // "<file>: <place>: <what>", or "<file>: <what>" without a place.
    std::string Message(std::string_view place, std::string_view what) const;

    static std::string Place(const std::string& pointer) { return pointer.empty() ? "top level" : pointer; }
    static std::string Child(const std::string& pointer, std::string_view key);
    static std::string Child(const std::string& pointer, size_t index);
    static std::string Describe(const Json& value);
    // "[0.1, 500]", "(0, 500]" (above 0), "(-inf, 5]": a range as designers write it.
    static std::string Describe(Range range);
    static std::string Number(float value);

private:
    std::string fileName;
    std::vector<std::string> warnings;
    std::optional<std::string> failure;
    bool failureLogged = false;
};

// Reads the keys of one JSON object into fields. A missing key is a warning and leaves the field
// as it is (zero, false or empty); keys nobody asked for are reported by Finish().
class ObjectReader {
public:
    ObjectReader(JsonReader& reader, const Json& object, std::string pointer);

    void operator()(std::string_view key, float& value);
    // A number the editing view keeps within [min, max]: a stored value outside is a warning and
    // is clamped into the range.
    void operator()(std::string_view key, float& value, float min, float max);
    void operator()(std::string_view key, float& value, Range range);
    // Every part within the range.
    void operator()(std::string_view key, Engine::Vec2& value, Range range);
    void operator()(std::string_view key, Engine::Vec3& value, Range range);
    void operator()(std::string_view key, Engine::Float2& value, Range x, Range y);
    void operator()(std::string_view key, int32_t& value);
    void operator()(std::string_view key, bool& value);
    void operator()(std::string_view key, std::string& value);
    void operator()(std::string_view key, Engine::Vec2& value);
    void operator()(std::string_view key, Engine::Vec3& value);
    void operator()(std::string_view key, Engine::Float2& value);
    void operator()(std::string_view key, Engine::Int2& value);
    // Each channel from 0 to 1.
    void operator()(std::string_view key, Engine::Rgba& value);
    void operator()(std::string_view key, Engine::Curve& value);
    void operator()(std::string_view key, std::vector<int32_t>& value);

    // An array of anything: each(item, pointer) for every element. A missing key reads as empty.
    void Array(std::string_view key, Engine::FunctionRef<void(const Json&, const std::string&)> each);

    // Warns about every key that was not read.
    void Finish();

private:
    // The value under key, or nothing after warning that it is missing.
    const Json* Find(std::string_view key, std::string_view readsAs);
    // Fails the load when key is missing and zero is outside the range.
    void MissingMustAllowZero(std::string_view key, Range range);
    // Reads the object under key with its own reader (vectors, colours); missing reads as zero.
    void Parts(std::string_view key, Engine::FunctionRef<void(ObjectReader&)> read);

    JsonReader& reader;
    const Json& object;
    std::string pointer;
    std::vector<std::string> known;
};

}  // namespace Settings

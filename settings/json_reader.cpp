#include "settings/json_reader.h"

#include "engine/bounded_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Settings {
namespace {

float ReadFloat(JsonReader& reader, const Json& value, const std::string& pointer) {
    if (!value.is_number())
        reader.Fail(JsonReader::Place(pointer), "expected a number, found " + JsonReader::Describe(value));
    const double number = value.get<double>();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        reader.Fail(JsonReader::Place(pointer), "the number " + value.dump() + " does not fit a 32-bit float");
    }
    return static_cast<float>(number);
}

int32_t ReadInt(JsonReader& reader, const Json& value, const std::string& pointer) {
    if (!value.is_number_integer()) {
        reader.Fail(JsonReader::Place(pointer), "expected an integer, found " + JsonReader::Describe(value));
    }
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) reader.Fail(JsonReader::Place(pointer), "the integer " + value.dump() + " does not fit 32 bits");
    return static_cast<int32_t>(value.get<int64_t>());
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." becomes the
// place "line 1, column 5" and the text after it.
std::pair<std::string, std::string> SplitParseMessage(const std::string& what) {
    std::string text = what;
    if (const size_t bracket = text.find("] ");
        text.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos) {
        text = text.substr(bracket + 2);
    }
    const std::string lead = "parse error at ";
    if (text.rfind(lead, 0) == 0) {
        const size_t colon = text.find(": ", lead.size());
        if (colon != std::string::npos) return {text.substr(lead.size(), colon - lead.size()), text.substr(colon + 2)};
    }
    if (text.rfind("parse error: ", 0) == 0) text = text.substr(13);
    return {"", text};
}

}  // namespace

std::string JsonReader::ReadFile(const std::filesystem::path& path) {
    Engine::BoundedFile file = Engine::BoundedFile::Read(path);
    if (!file.Ok()) Fail("", file.error);
    return std::move(file.bytes);
}

Json JsonReader::Parse(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) Fail("", "the file is empty");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        const auto [place, what] = SplitParseMessage(e.what());
        Fail(place, "malformed JSON: " + what);
    }
}

void JsonReader::Warn(std::string_view place, std::string_view what) {
    warnings.push_back(Message(place, what));
    Engine::Log::Warning(warnings.back());
}

void JsonReader::AddLoggedWarnings(const std::vector<std::string>& logged) {
    warnings.insert(warnings.end(), logged.begin(), logged.end());
}

void JsonReader::Fail(std::string_view place, std::string_view what) { throw LoadError{Message(place, what)}; }

void JsonReader::FailLogged(std::string message) { throw LoadError{std::move(message), true}; }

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
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value.dump();
    default: return "a value of no JSON type";
    }
}

// As a stream writes a float (six significant digits), through printf: a string stream would bring
// the whole stream library into the web download for this one message.
std::string JsonReader::Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string JsonReader::Describe(Range range) {
    const std::string low = !range.HasLowEnd() ? "(-inf" : (range.aboveMin ? "(" : "[") + Number(range.min);
    return low + ", " + Number(range.max) + "]";
}

ObjectReader::ObjectReader(JsonReader& reader, const Json& object, std::string pointer)
    : reader(reader), object(object), pointer(std::move(pointer)) {
    if (!object.is_object()) {
        reader.Fail(JsonReader::Place(this->pointer), "expected an object, found " + JsonReader::Describe(object));
    }
}

const Json* ObjectReader::Find(std::string_view key, std::string_view readsAs) {
    known.emplace_back(key);
    const auto it = object.find(std::string(key));
    if (it != object.end()) return &*it;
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
    const float clamped = std::clamp(value, min, max);
    reader.Warn(at, "must lie within [" + Json(min).dump() + ", " + Json(max).dump() + "], found " + v->dump() +
                        "; clamped to " + Json(clamped).dump());
    value = clamped;
}

void ObjectReader::MissingMustAllowZero(std::string_view key, Range range) {
    if (object.contains(std::string(key)) || range.Contains(0)) return;
    reader.Fail(JsonReader::Child(pointer, key),
                "missing, and zero is outside its range " + JsonReader::Describe(range));
}

void ObjectReader::operator()(std::string_view key, float& value, Range range) {
    MissingMustAllowZero(key, range);
    const Json* v = Find(key, "zero");
    if (!v) return;
    const std::string at = JsonReader::Child(pointer, key);
    value = ReadFloat(reader, *v, at);
    if (!range.Contains(value)) {
        reader.Fail(at, "must lie within " + JsonReader::Describe(range) + ", found " + v->dump());
    }
}

void ObjectReader::operator()(std::string_view key, Engine::Vec2& value, Range range) {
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
    if (!v->is_boolean()) {
        reader.Fail(JsonReader::Child(pointer, key), "expected true or false, found " + JsonReader::Describe(*v));
    }
    value = v->get<bool>();
}

void ObjectReader::operator()(std::string_view key, std::string& value) {
    const Json* v = Find(key, "empty");
    if (!v) return;
    if (!v->is_string())
        reader.Fail(JsonReader::Child(pointer, key), "expected a string, found " + JsonReader::Describe(*v));
    value = v->get<std::string>();
}

void ObjectReader::Parts(std::string_view key, const std::function<void(ObjectReader&)>& read) {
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
    value = Engine::Curve(std::move(keys));
}

void ObjectReader::operator()(std::string_view key, std::vector<int32_t>& value) {
    std::vector<int32_t> codes;
    Array(key, [&](const Json& item, const std::string& at) { codes.push_back(ReadInt(reader, item, at)); });
    value = std::move(codes);
}

void ObjectReader::Array(std::string_view key, const std::function<void(const Json&, const std::string&)>& each) {
    const Json* v = Find(key, "empty");
    if (!v) return;
    const std::string at = JsonReader::Child(pointer, key);
    if (!v->is_array()) reader.Fail(at, "expected an array, found " + JsonReader::Describe(*v));
    for (size_t k = 0; k < v->size(); ++k) each((*v)[k], JsonReader::Child(at, k));
}

void ObjectReader::Finish() {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            reader.Warn(JsonReader::Child(pointer, key), "unknown key, ignored");
        }
    }
}

}  // namespace Settings

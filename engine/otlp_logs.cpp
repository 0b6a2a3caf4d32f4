/*
 * Turns log records into JSON text and builds the request text that surrounds them. MakeEnvelope
 * prepares the fixed start and end, EncodeRecord makes each record's text, and Wrap only joins
 * strings, so sending a batch encodes nothing again. Resource and record attributes go through the
 * same typed conversion.
 */
#include "engine/otlp_logs.h"

#include <chrono>

#include "engine/json.h"

namespace Engine::Otlp {
namespace {

constexpr int kSeverityInfo = 9;

// Each alternative of Value has its own branch; a type added to the variant needs one too, or the
// lambda ends without a result.
Json AnyValue(const Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return Json::ObjectOf({{"stringValue", v}});
            // Written as text because many JSON readers hold numbers as doubles, which lose whole
            // numbers beyond 2^53.
            if constexpr (std::is_same_v<T, int64_t>) return Json::ObjectOf({{"intValue", std::to_string(v)}});
            if constexpr (std::is_same_v<T, double>) return Json::ObjectOf({{"doubleValue", v}});
            if constexpr (std::is_same_v<T, bool>) return Json::ObjectOf({{"boolValue", v}});
        },
        value);
}

Json KeyValues(const Attributes& attributes) {
    Json list = Json::MakeArray();
    for (const auto& [key, value] : attributes) list.Push(Json::ObjectOf({{"key", key}, {"value", AnyValue(value)}}));
    return list;
}

}  // namespace

std::string EncodeRecord(const LogRecord& record) {
    // Counts from the clock's epoch: 1.5 seconds after it becomes "1500000000".
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(record.time.time_since_epoch()).count();
    const std::string time = std::to_string(nanos);
    const Json json = Json::ObjectOf({{"timeUnixNano", time},
                                      {"observedTimeUnixNano", time},
                                      {"severityNumber", kSeverityInfo},
                                      {"severityText", "INFO"},
                                      {"eventName", record.eventName},
                                      {"body", Json::ObjectOf({{"stringValue", record.eventName}})},
                                      {"attributes", KeyValues(record.attributes)}});
    // Invalid UTF-8 in a parameter is replaced rather than refused: a record is never lost to it.
    return json.Dump();
}

// Records go in verbatim, so each must already be a complete JSON object. No records gives an
// empty logRecords array.
std::string Envelope::Wrap(const std::vector<std::string>& records) const {
    std::string text = prefix;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) text += ',';
        text += records[i];
    }
    return text + suffix;
}

Envelope MakeEnvelope(const Attributes& resource, std::string_view scopeName, std::string_view scopeVersion) {
    const Json head = Json::ObjectOf({{"resource", Json::ObjectOf({{"attributes", KeyValues(resource)}})}});
    const Json scope = Json::ObjectOf({{"name", scopeName}, {"version", scopeVersion}});
    std::string resourceText = head.Dump();
    // Relies on Dump ending exactly with that brace, with no whitespace after it.
    resourceText.pop_back();  // the closing brace: the scope logs follow inside the same object
    // The suffix closes, in order, logRecords, its scope entry, scopeLogs, the resource entry,
    // resourceLogs and the request. A level added to the prefix needs its closing here.
    return {R"({"resourceLogs":[)" + resourceText + R"(,"scopeLogs":[{"scope":)" + scope.Dump() + R"(,"logRecords":[)",
            "]}]}]}"};
}

}  // namespace Engine::Otlp

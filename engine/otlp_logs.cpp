#include "engine/otlp_logs.h"

#include <chrono>

#include <nlohmann/json.hpp>

namespace Engine::Otlp {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kSeverityInfo = 9;

Json AnyValue(const Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return {{"stringValue", v}};
            if constexpr (std::is_same_v<T, int64_t>) return {{"intValue", std::to_string(v)}};
            if constexpr (std::is_same_v<T, double>) return {{"doubleValue", v}};
            if constexpr (std::is_same_v<T, bool>) return {{"boolValue", v}};
        },
        value);
}

Json KeyValues(const Attributes& attributes) {
    Json list = Json::array();
    for (const auto& [key, value] : attributes) list.push_back({{"key", key}, {"value", AnyValue(value)}});
    return list;
}

}  // namespace

std::string EncodeRecord(const LogRecord& record) {
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(record.time.time_since_epoch()).count();
    const std::string time = std::to_string(nanos);
    const Json json = {{"timeUnixNano", time},
                       {"observedTimeUnixNano", time},
                       {"severityNumber", kSeverityInfo},
                       {"severityText", "INFO"},
                       {"eventName", record.eventName},
                       {"body", {{"stringValue", record.eventName}}},
                       {"attributes", KeyValues(record.attributes)}};
    // Invalid UTF-8 in a parameter is replaced rather than thrown on: a record is never lost to it.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Envelope::Wrap(const std::vector<std::string>& records) const {
    std::string text = prefix;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) text += ',';
        text += records[i];
    }
    return text + suffix;
}

Envelope MakeEnvelope(const Attributes& resource, std::string_view scopeName, std::string_view scopeVersion) {
    const Json head = {{"resource", {{"attributes", KeyValues(resource)}}}};
    const Json scope = {{"name", scopeName}, {"version", scopeVersion}};
    std::string resourceText = head.dump(-1, ' ', false, Json::error_handler_t::replace);
    resourceText.pop_back();  // the closing brace: the scope logs follow inside the same object
    return {R"({"resourceLogs":[)" + resourceText + R"(,"scopeLogs":[{"scope":)" +
                scope.dump(-1, ' ', false, Json::error_handler_t::replace) + R"(,"logRecords":[)",
            "]}]}]}"};
}

}  // namespace Engine::Otlp

#pragma once
// Play data on the wire: OpenTelemetry logs in their JSON encoding, the body of a
// `POST {endpoint}/v1/logs` that any OpenTelemetry Collector takes. A request is one resource
// (who sends: the game, its build, platform and install) with one scope holding the records:
//
//   {"resourceLogs":[{"resource":{"attributes":[...]},
//                     "scopeLogs":[{"scope":{"name":...,"version":...},"logRecords":[...]}]}]}
//
// Each record is encoded once, when it happens, and kept as its text until it is sent, so a
// queue on the device holds exactly what goes on the wire. Attributes are typed as the mapping
// wants them: {"stringValue": "1"}, {"intValue": "3"} (a 64-bit whole number travels as a
// string), {"doubleValue": 2.5}, {"boolValue": true}.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/clock.h"

namespace Engine::Otlp {

using Value = std::variant<std::string, int64_t, double, bool>;
using Attributes = std::vector<std::pair<std::string, Value>>;

struct LogRecord {
    std::string eventName;
    UtcTime time;
    Attributes attributes;
};

// One entry of "logRecords": timeUnixNano and observedTimeUnixNano (as strings), INFO severity,
// the event name as eventName and as the body, and the attributes.
std::string EncodeRecord(const LogRecord& record);

// The request's text around its records: prefix + records joined by "," + suffix.
struct Envelope {
    std::string prefix;
    std::string suffix;

    std::string Wrap(const std::vector<std::string>& records) const;
};

Envelope MakeEnvelope(const Attributes& resource, std::string_view scopeName, std::string_view scopeVersion);

}  // namespace Engine::Otlp

/*
 * Passes each analytics call on to the wrapped service first and then prints it as one report
 * line, so the record is made before the line appears. The report is held by reference and must
 * outlive both services.
 */
#include "frontends/headless/reporting_analytics.h"

#include <charconv>
#include <string>

namespace Headless {
namespace {

// Gives a number only when the whole text is one that fits 64 bits: "12" becomes 12 and "007"
// becomes 7, while "1.5", "12a" and empty text stay strings.
nlohmann::ordered_json Value(const std::string& text) {
    int64_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return number;
    return text;
}

}  // namespace

void ReportingProgressionAnalytics::AddProgressionEvent(Engine::ProgressionStatus status,
                                                        const std::string& progression) {
    record->AddProgressionEvent(status, progression);
    report.Line({{"type", "progression"},
                 {"status", std::string(Engine::ProgressionStatusName(status))},
                 {"progression", progression}});
}

void ReportingEventAnalytics::StartSession(const std::string& applicationKey, bool errorReporting) {
    record->StartSession(applicationKey, errorReporting);
    report.Line({{"type", "session_start"}});
}

void ReportingEventAnalytics::AddEvent(const std::string& name, const Engine::EventParameters& parameters) {
    record->AddEvent(name, parameters);
    nlohmann::ordered_json line = {{"type", name}};
    for (const auto& [key, value] : parameters) line[key] = Value(value);
    report.Line(line);
}

void ReportingEventAnalytics::AddDesignEvent(const std::string& name, const Engine::Otlp::Attributes& fields) {
    record->AddDesignEvent(name, fields);
    nlohmann::ordered_json line = {{"type", name}};
    for (const auto& [key, value] : fields) {
        // The fields already carry their types, so each value is printed as the type it holds,
        // without the text-to-number step of AddEvent.
        line[key] = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    }
    report.Line(line);
}

}  // namespace Headless

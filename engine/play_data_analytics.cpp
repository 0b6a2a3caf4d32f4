/*
 * Forwards each analytics call straight to whatever PlayData::Current() returns at that moment, so
 * the two classes hold no state of their own and impose no order of calls.
 */
#include "engine/play_data_analytics.h"

#include "engine/play_data.h"

namespace Engine {

void PlayDataProgressionAnalytics::Initialize() { PlayData::Current().Report({"progression", "initialize", {}}); }

void PlayDataProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    PlayData::Current().Report(
        {"progression", std::string(ProgressionStatusName(status)), {{"progression", progression}}});
}

void PlayDataEventAnalytics::StartSession(const std::string&, bool errorReporting) {
    PlayData::Current().Report({"events", "session_start", {{"error_reporting", errorReporting}}});
}

void PlayDataEventAnalytics::AddEvent(const std::string& name, const EventParameters& parameters) {
    Otlp::Attributes fields;
    for (const auto& [key, value] : parameters) fields.emplace_back(key, value);
    // The last item names the group the fields are nested under in the local record.
    // AddDesignEvent passes "fields" instead, and the other reports leave it out.
    PlayData::Current().Report({"events", name, fields, "parameters"});
}

void PlayDataEventAnalytics::AddDesignEvent(const std::string& name, const Otlp::Attributes& fields) {
    PlayData::Current().Report({"events", name, fields, "fields"});
}

}  // namespace Engine

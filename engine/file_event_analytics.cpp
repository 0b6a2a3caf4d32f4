/*
 * Both calls append a record marked "events"; a session start carries error_reporting, while a
 * named event carries its parameters as a nested object.
 */
#include "engine/file_event_analytics.h"

namespace Engine {

void FileEventAnalytics::StartSession(const std::string&, bool errorReporting) {
    file.Append({{"service", "events"}, {"event", "session_start"}, {"error_reporting", errorReporting}});
}

void FileEventAnalytics::AddEvent(const std::string& name, const EventParameters& parameters) {
    file.Append({{"service", "events"}, {"event", name}, {"parameters", parameters}});
}

}  // namespace Engine

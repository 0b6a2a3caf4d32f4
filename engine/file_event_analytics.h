#pragma once
// The second analytics service as a local record: every call is a line of the analytics file,
// {"time": ..., "service": "events", "event": "session_start", "error_reporting": true} or
// {"time": ..., "service": "events", "event": "start_level", "parameters": {"level": "1"}}.
// The application key is not recorded.

#include <filesystem>

#include "engine/analytics_file.h"
#include "engine/event_analytics.h"

namespace Engine {

class FileEventAnalytics final : public EventAnalytics {
public:
    explicit FileEventAnalytics(std::filesystem::path file) : file(std::move(file)) {}

    void StartSession(const std::string& applicationKey, bool errorReporting) override;
    void AddEvent(const std::string& name, const EventParameters& parameters) override;

private:
    AnalyticsFile file;
};

}  // namespace Engine

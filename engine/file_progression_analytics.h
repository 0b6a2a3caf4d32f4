#pragma once
// The first analytics service as a local record: every call is a line of the analytics file,
// {"time": ..., "service": "progression", "event": "initialize"} or
// {"time": ..., "service": "progression", "event": "start", "progression": "game"}.

#include <filesystem>

#include "engine/analytics_file.h"
#include "engine/progression_analytics.h"

namespace Engine {

class FileProgressionAnalytics final : public ProgressionAnalytics {
public:
    explicit FileProgressionAnalytics(std::filesystem::path file) : file(std::move(file)) {}

    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;

private:
    AnalyticsFile file;
};

}  // namespace Engine

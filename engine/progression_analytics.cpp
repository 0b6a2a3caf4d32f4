/*
 * Holds the one installed analytics service in a function-local static that begins as a silent
 * service, so callers can report at any time without a null check.
 */
#include "engine/progression_analytics.h"

namespace Engine {
namespace {

class SilentProgressionAnalytics final : public ProgressionAnalytics {
public:
    void Initialize() override {}
    void AddProgressionEvent(ProgressionStatus, const std::string&) override {}
};

std::unique_ptr<ProgressionAnalytics>& CurrentProgressionService() {
    static std::unique_ptr<ProgressionAnalytics> service = std::make_unique<SilentProgressionAnalytics>();
    return service;
}

}  // namespace

// Anything other than Start reads as "complete".
std::string_view ProgressionStatusName(ProgressionStatus status) {
    return status == ProgressionStatus::Start ? "start" : "complete";
}

ProgressionAnalytics& ProgressionAnalytics::Current() { return *CurrentProgressionService(); }

// The previous service is destroyed here, which ends references obtained from Current.
void ProgressionAnalytics::SetCurrent(std::unique_ptr<ProgressionAnalytics> service) {
    CurrentProgressionService() = service ? std::move(service) : std::make_unique<SilentProgressionAnalytics>();
}

}  // namespace Engine

/*
 * Holds the one installed service, which starts as a silent one and is replaced by a silent one
 * when given null, so Current always has an object to return.
 */
#include "engine/event_analytics.h"

namespace Engine {
namespace {

class SilentEventAnalytics final : public EventAnalytics {
public:
    void StartSession(const std::string&, bool) override {}
    void AddEvent(const std::string&, const EventParameters&) override {}
};

std::unique_ptr<EventAnalytics>& CurrentEventService() {
    static std::unique_ptr<EventAnalytics> service = std::make_unique<SilentEventAnalytics>();
    return service;
}

}  // namespace

bool EventAnalytics::IsWellFormedKey(std::string_view applicationKey) {
    if (applicationKey.size() != ApplicationKeyLength) return false;
    for (const char c : applicationKey) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

EventAnalytics& EventAnalytics::Current() { return *CurrentEventService(); }

void EventAnalytics::SetCurrent(std::unique_ptr<EventAnalytics> service) {
    // The assignment destroys the previous service, so a reference obtained earlier from Current
    // must not be used after this.
    CurrentEventService() = service ? std::move(service) : std::make_unique<SilentEventAnalytics>();
}

}  // namespace Engine

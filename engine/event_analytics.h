#pragma once
// The second analytics service: a session started with the application's key, then named events
// with string parameters. The game reports to whichever service the frontend installs; until one
// is installed, the reports go nowhere.
//
// The application key identifies the game to the service. It is configuration, never written to
// the log or to any record of the events.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/otlp_logs.h"

namespace Engine {

using EventParameters = std::map<std::string, std::string>;

class EventAnalytics {
public:
    static constexpr size_t ApplicationKeyLength = 20;

    virtual ~EventAnalytics() = default;

    virtual void StartSession(const std::string& applicationKey, bool errorReporting) = 0;
    virtual void AddEvent(const std::string& name, const EventParameters& parameters) = 0;
    // An event for the game's designers beside the named ones, with typed fields
    // ("level_result"); a service that has no use for them ignores them.
    virtual void AddDesignEvent(const std::string&, const Otlp::Attributes&) {}

    // Whether the key has the service's form: 20 upper-case letters and digits.
    static bool IsWellFormedKey(std::string_view applicationKey);

    static EventAnalytics& Current();
    // An empty pointer installs the service that records nothing.
    static void SetCurrent(std::unique_ptr<EventAnalytics> service);
};

}  // namespace Engine

/*
 * Puts two recorders in place as the current progression and event services, so code under test
 * that reports through those services writes into lists a test can read. Both recorders append to
 * one shared call list, which keeps the order of calls across the two services; design events go
 * only to a second list. The recorders hold references to lists owned by the outer object, so they
 * must be uninstalled before it is gone.
 */
#pragma once
// Analytics services that record every call, installed for the life of the object and replaced
// by the silent ones afterwards. Calls read as short lines: "initialize", "session KEY on",
// "progression start game", "start_level level=1". Events for designers ("level_result") are kept
// apart, as {"event": name, ...fields}.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event_analytics.h"
#include "engine/progression_analytics.h"

namespace Testing {

class RecordingAnalytics {
public:
    RecordingAnalytics() {
        Engine::ProgressionAnalytics::SetCurrent(std::make_unique<ProgressionRecorder>(calls));
        Engine::EventAnalytics::SetCurrent(std::make_unique<EventRecorder>(calls, designEvents));
    }
    ~RecordingAnalytics() {
        // This body runs before the members are destroyed, so the recorders are replaced while
        // their lists still exist.
        Engine::ProgressionAnalytics::SetCurrent(nullptr);
        Engine::EventAnalytics::SetCurrent(nullptr);
    }
    // A copy would have lists that no recorder writes to, and its destructor would uninstall the
    // recorders early.
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    const std::vector<std::string>& Calls() const { return calls; }
    const std::vector<nlohmann::json>& DesignEvents() const { return designEvents; }
    // Empties the lists in place, so the installed recorders go on writing to them.
    void Clear() {
        calls.clear();
        designEvents.clear();
    }
    // The named events only, without the progression and session calls.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : calls) {
            // An event is told by the '=' of its parameters; one added without parameters appears
            // in Calls() but not here.
            if (call.find('=') != std::string::npos) events.push_back(call);
        }
        return events;
    }

private:
    class ProgressionRecorder final : public Engine::ProgressionAnalytics {
    public:
        explicit ProgressionRecorder(std::vector<std::string>& calls) : calls(calls) {}
        void Initialize() override { calls.push_back("initialize"); }
        void AddProgressionEvent(Engine::ProgressionStatus status, const std::string& progression) override {
            calls.push_back("progression " + std::string(Engine::ProgressionStatusName(status)) + " " + progression);
        }

    private:
        std::vector<std::string>& calls;
    };

    class EventRecorder final : public Engine::EventAnalytics {
    public:
        EventRecorder(std::vector<std::string>& calls, std::vector<nlohmann::json>& designEvents)
            : calls(calls), designEvents(designEvents) {}
        void StartSession(const std::string& key, bool errorReporting) override {
            calls.push_back("session " + key + (errorReporting ? " on" : " off"));
        }
        void AddEvent(const std::string& name, const Engine::EventParameters& parameters) override {
            std::string call = name;
            for (const auto& [key, value] : parameters) call += " " + key + "=" + value;
            calls.push_back(call);
        }
        void AddDesignEvent(const std::string& name, const Engine::Otlp::Attributes& fields) override {
            nlohmann::json event = {{"event", name}};
            for (const auto& [key, value] : fields) {
                // Each value keeps its own type in the JSON, so a number compares as a number, not
                // as text. A field called "event" would overwrite the name set above.
                event[key] = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
            }
            designEvents.push_back(event);
        }

    private:
        std::vector<std::string>& calls;
        std::vector<nlohmann::json>& designEvents;
    };

    std::vector<std::string> calls;
    std::vector<nlohmann::json> designEvents;
};

}  // namespace Testing

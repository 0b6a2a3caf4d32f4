#pragma once
// The two analytics services as play data (PlayData::Current()): each call is a line of the local
// record and, when the player shares, a log record on its way to the studio.
//
//   local record                                                  log record
//   {"service": "progression", "event": "initialize"}             "initialize" {edgefall.service}
//   {"service": "progression", "event": "start",                  "start" {edgefall.service,
//    "progression": "game"}                                                progression}
//   {"service": "events", "event": "session_start",               "session_start" {edgefall.service,
//    "error_reporting": true}                                              error_reporting}
//   {"service": "events", "event": "start_level",                 "start_level" {edgefall.service,
//    "parameters": {"level": "1"}}                                         level: "1"}
//   {"service": "events", "event": "level_result",                "level_result" {edgefall.service,
//    "fields": {"level": 3, "replay": false, ...}}                         level: 3, replay: false, ...}
//
// A named event's parameters go as the strings they are; a design event's fields keep their
// types. The application key is in neither.

#include "engine/event_analytics.h"
#include "engine/progression_analytics.h"

namespace Engine {

class PlayDataProgressionAnalytics final : public ProgressionAnalytics {
public:
    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
};

class PlayDataEventAnalytics final : public EventAnalytics {
public:
    void StartSession(const std::string& applicationKey, bool errorReporting) override;
    void AddEvent(const std::string& name, const EventParameters& parameters) override;
    void AddDesignEvent(const std::string& name, const Otlp::Attributes& fields) override;
};

}  // namespace Engine

#pragma once
// The two analytics services of a headless run: each call goes to the local analytics file, as
// in every frontend, and is printed as a line of the run's report. Parameters that are whole
// numbers are printed as numbers ({"type":"start_level","level":1}); the application key is
// printed nowhere.

#include <memory>

#include "engine/event_analytics.h"
#include "engine/progression_analytics.h"
#include "frontends/headless/headless_report.h"

namespace Headless {

class ReportingProgressionAnalytics final : public Engine::ProgressionAnalytics {
public:
    ReportingProgressionAnalytics(std::unique_ptr<Engine::ProgressionAnalytics> record, HeadlessReport& report)
        : record(std::move(record)), report(report) {}

    void Initialize() override { record->Initialize(); }
    void AddProgressionEvent(Engine::ProgressionStatus status, const std::string& progression) override;

private:
    std::unique_ptr<Engine::ProgressionAnalytics> record;
    HeadlessReport& report;
};

class ReportingEventAnalytics final : public Engine::EventAnalytics {
public:
    ReportingEventAnalytics(std::unique_ptr<Engine::EventAnalytics> record, HeadlessReport& report)
        : record(std::move(record)), report(report) {}

    void StartSession(const std::string& applicationKey, bool errorReporting) override;
    void AddEvent(const std::string& name, const Engine::EventParameters& parameters) override;
    void AddDesignEvent(const std::string& name, const Engine::Otlp::Attributes& fields) override;

private:
    std::unique_ptr<Engine::EventAnalytics> record;
    HeadlessReport& report;
};

}  // namespace Headless

/*
 * Installs its own sink on construction and collects entries in memory, where tests can count or
 * search them; meanwhile the previous sink receives nothing.
 */
#pragma once
// Records every log entry while alive and restores the previous sink afterwards.

#include <string>
#include <vector>

#include "engine/log.h"

namespace Engine {

struct LogEntry {
    LogSeverity severity;
    std::string message;
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class LogCapture {
public:
    LogCapture() {
        // The lambda keeps this object's address, which is why copying is deleted. The text is
        // copied because the view may not outlive the call.
        previous = Log::SetSink([this](LogSeverity s, std::string_view m) { entries.push_back({s, std::string(m)}); });
    }
    // Nested captures must end in reverse order, since an inner one puts back the outer one's
    // lambda.
    ~LogCapture() { Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    void Clear() { entries.clear(); }
    size_t Count(LogSeverity severity) const {
        size_t n = 0;
        for (const auto& e : entries) n += e.severity == severity;
        return n;
    }
    bool Contains(LogSeverity severity, const std::string& message) const {
        for (const auto& e : entries) {
            if (e.severity == severity && e.message == message) return true;
        }
        return false;
    }

private:
    std::vector<LogEntry> entries;
    Log::Sink previous;
};

}  // namespace Engine

#pragma once
// The engine's log: three severities and replaceable sinks. Frontends log to stderr; tests
// capture entries with LogCapture and assert exact texts.

#include <string>
#include <string_view>

#include "engine/callback.h"

namespace Engine {

enum class LogSeverity { Information, Warning, Error };

std::string_view SeverityName(LogSeverity severity);

class Log {
public:
    using Sink = Callback<void(LogSeverity, std::string_view)>;

    static void Info(std::string_view message) { Write(LogSeverity::Information, message); }
    static void Warning(std::string_view message) { Write(LogSeverity::Warning, message); }
    static void Error(std::string_view message) { Write(LogSeverity::Error, message); }
    static void Write(LogSeverity severity, std::string_view message);

    // Replaces the sink and returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

}  // namespace Engine

/*
 * Passes log entries to one process-wide sink, which starts as WriteToStderr and can be swapped
 * through SetSink.
 */
#include "engine/log.h"

#include <cstdio>

namespace Engine {
namespace {

void WriteToStderr(LogSeverity severity, std::string_view message) {
    // A string_view need not end in a null character, so each text is printed with an explicit
    // length, which %.*s takes as an int.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(SeverityName(severity).size()),
                 SeverityName(severity).data(), static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

std::string_view SeverityName(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Information: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
    }
    return "?";
}

void Log::Write(LogSeverity severity, std::string_view message) { CurrentSink()(severity, message); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Putting WriteToStderr in place of an empty sink lets Write call the current one without a
    // check.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

}  // namespace Engine

#include "engine/log.h"

#include <cstdio>
#include <string>

namespace Engine {
namespace {

// Written without printf, which the web build would link for this one line; the line goes out in
// one write, whole.
void WriteToStderr(LogSeverity severity, std::string_view message) {
    std::string line = "[";
    line.append(SeverityName(severity)).append("] ").append(message).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = &WriteToStderr;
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
    CurrentSink() = sink ? std::move(sink) : Sink(&WriteToStderr);
    return previous;
}

}  // namespace Engine

#include "engine/log.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace Engine {
namespace {

// Written without printf, which the web build would link for this one line, and without the C
// library's buffered streams, whose code the web build would link for it too: the line goes out
// in one write when it can, whole either way.
void WriteToStderr(LogSeverity severity, std::string_view message) {
    std::string line = "[";
    line.append(SeverityName(severity)).append("] ").append(message).append("\n");
    for (size_t written = 0; written < line.size();) {
        const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        written += static_cast<size_t>(count);
    }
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

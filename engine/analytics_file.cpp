/*
 * Builds one JSON line per report and appends it, opening the file anew each time. A failed write
 * does not stop later calls from trying again; only the warning is limited to the first failure.
 */
#include "engine/analytics_file.h"

#include <cstdio>
#include <memory>

#include "engine/clock.h"
#include "engine/log.h"

namespace Engine {

AnalyticsFile::AnalyticsFile(std::filesystem::path f) : file(std::move(f)) {}

std::string AnalyticsFile::TimeStamp() {
    const LocalDateTime t = CalendarOf(Clock::Current().UtcNow());
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

void AnalyticsFile::Append(const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line = {{"time", TimeStamp()}};
    // Fields go in after the stamp, so a field named "time" replaces its value.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // C stdio rather than a file stream: the web build then links none of the stream library.
    const std::string text = line.dump() + '\n';
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "ab"), &std::fclose);
    // The flush makes buffered bytes reach the file here, where an error still counts; the result
    // of fclose is dropped.
    const bool written =
        out && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() && std::fflush(out.get()) == 0;
    if (!written && !failureReported) {
        failureReported = true;
        Log::Warning("Analytics reports cannot be written to " + file.string() + "; they are not recorded.");
    }
}

}  // namespace Engine

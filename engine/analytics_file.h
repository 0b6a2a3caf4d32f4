#pragma once
// The local record of what a session reported to analytics: one JSON object per line, each
// stamped with the UTC time of the report, so that a designer can read what a session did.
// Every report is appended and the file closed at once, so a crash loses nothing written before.
// A file that cannot be written is reported once in the log; the game goes on without it.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace Engine {

class AnalyticsFile {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit AnalyticsFile(std::filesystem::path file);

    // Writes {"time": "<UTC, ISO 8601>", ...fields} as one line.
    void Append(const nlohmann::ordered_json& fields);

    const std::filesystem::path& File() const { return file; }

    // "2024-05-01T08:30:00.125Z", from Clock::Current().
    static std::string TimeStamp();

private:
    std::filesystem::path file;
    bool failureReported = false;
};

}  // namespace Engine

#pragma once
// The local record of what a session reported to analytics: one JSON object per line, each
// stamped with the UTC time of the report, so that a designer can read what a session did.
// Every report is appended and the file closed at once, so a crash loses nothing written before.
//
// The file is opened without blocking and only when it is a regular file (a pipe or a device in
// its place is refused, never waited on). It is kept under MaxBytes: a line that would take it
// past that moves it to "analytics.1.jsonl" (the one older file kept, replacing the one before)
// and starts a new one. A file that cannot be written is reported once in the log; the game goes
// on without it.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/json.h"
#include "engine/play_data.h"

namespace Engine {

class AnalyticsFile {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* OlderFileName = "analytics.1.jsonl";
    static constexpr uintmax_t MaxBytes = 1 << 20;

    explicit AnalyticsFile(std::filesystem::path file, uintmax_t maxBytes = MaxBytes);

    // Writes {"time": "<UTC, ISO 8601>", ...fields} as one line.
    void Append(const Json& fields);

    const std::filesystem::path& File() const { return file; }
    // Beside File(): the file it moves to when full.
    std::filesystem::path OlderFile() const;

    // "2024-05-01T08:30:00.125Z", from Clock::Current().
    static std::string TimeStamp();

    // A writer of PlayData's lines to one shared file.
    static PlayData::LocalRecord Writer(std::filesystem::path file);

private:
    void Write(const std::string& text);
    void Fail(const std::string& why);

    std::filesystem::path file;
    uintmax_t maxBytes;
    bool failureReported = false;
};

}  // namespace Engine

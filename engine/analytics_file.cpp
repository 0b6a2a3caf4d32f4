/*
 * Turns each play-data line into a JSON object and appends it to a size-bounded file. The function
 * that Writer returns holds the AnalyticsFile through a shared pointer, so its copies use the same
 * file and the same failure flag. Append adds the time and passes the text to Write, which sends
 * failures to Fail.
 */
#include "engine/analytics_file.h"

#include <cstdio>
#include <functional>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/regular_file_append.h"

namespace Engine {

AnalyticsFile::AnalyticsFile(std::filesystem::path f, uintmax_t maxBytes) : file(std::move(f)), maxBytes(maxBytes) {}

std::string AnalyticsFile::TimeStamp() {
    const LocalDateTime t = CalendarOf(Clock::Current().UtcNow());
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

PlayData::LocalRecord AnalyticsFile::Writer(std::filesystem::path file) {
    auto shared = std::make_shared<AnalyticsFile>(std::move(file));
    return [shared](const PlayDataLine& line) {
        Json fields = Json::MakeObject();
        for (const auto& [key, value] : line.fields) {
            fields.Set(key, std::visit([](const auto& v) { return Json(v); }, value));
        }
        Json json = Json::ObjectOf({{"service", line.service}, {"event", line.event}});
        if (line.group) {
            json.Set(line.group, std::move(fields));
        } else {
            // With no group the fields sit beside service and event instead of in an object of
            // their own.
            for (const auto& [key, value] : fields.Members()) json.Set(key, value);
        }
        shared->Append(json);
    };
}

std::filesystem::path AnalyticsFile::OlderFile() const { return file.parent_path() / OlderFileName; }

void AnalyticsFile::Fail(const std::string& why) {
    // Nothing clears the flag, so one object logs one failure at most; later lines still try the
    // file.
    if (failureReported) return;
    failureReported = true;
    Log::Warning("Analytics reports cannot be written to " + file.string() + " (" + why + "); they are not recorded.");
}

void AnalyticsFile::Append(const Json& fields) {
    Json line = Json::ObjectOf({{"time", TimeStamp()}});
    for (const auto& [key, value] : fields.Members()) line.Set(key, value);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    Write(line.Dump() + '\n');
}

void AnalyticsFile::Write(const std::string& text) {
    AppendResult result = AppendToRegularFile(file, text, maxBytes);
    // The rename frees the name, so the same text can be tried once more on a new file. If the
    // rename fails, this line is dropped and the full file stays.
    if (result.full) {
        std::error_code ec;
        std::filesystem::rename(file, OlderFile(), ec);
        if (ec) {
            Fail("it is full and cannot be moved aside: " + ec.message());
            return;
        }
        result = AppendToRegularFile(file, text, maxBytes);
    }
    if (!result.error.empty()) Fail(result.error);
}

}  // namespace Engine

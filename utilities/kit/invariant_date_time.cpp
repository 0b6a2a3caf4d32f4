/*
 * Converts between a time and fixed-width text digit by digit. Format splits the time into
 * calendar fields and pads them. Parse checks the length and separators, then the digits, then the
 * ranges, and converts only when all of them hold.
 */
#include "utilities/kit/invariant_date_time.h"

#include <chrono>

namespace Utilities {
namespace {

void AppendPadded(std::string& out, int32_t value, int width) {
    std::string digits;
    for (int i = 0; i < width; ++i) {
        // The lowest digit is taken first and put in front, so 7 at width 2 gives "07"; digits
        // beyond the width are dropped.
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    }
    out += digits;
}

// The number in text[at, at + width), if every one of those characters is a digit.
std::optional<int32_t> ReadDigits(std::string_view text, size_t at, size_t width) {
    int32_t value = 0;
    for (size_t i = at; i < at + width; ++i) {
        // There is no bounds check here: the caller must ensure that the text reaches at + width.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string InvariantDateTime::Format(Engine::UtcTime time) {
    const Engine::LocalDateTime c = Engine::CalendarOf(time);
    std::string out;
    out.reserve(19);
    AppendPadded(out, c.month, 2);
    out += '/';
    AppendPadded(out, c.day, 2);
    out += '/';
    AppendPadded(out, c.year, 4);
    out += ' ';
    AppendPadded(out, c.hour, 2);
    out += ':';
    AppendPadded(out, c.minute, 2);
    out += ':';
    AppendPadded(out, c.second, 2);
    return out;
}

std::optional<Engine::UtcTime> InvariantDateTime::Parse(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    constexpr std::string_view shape = "00/00/0000 00:00:00";
    // This must come first, because the steps below index the text at fixed positions.
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        // A '0' in the shape marks a digit place, left for ReadDigits to check; other characters
        // must match exactly.
        if (shape[i] != '0' && text[i] != shape[i]) return std::nullopt;
    }
    const auto month = ReadDigits(text, 0, 2);
    const auto day = ReadDigits(text, 3, 2);
    const auto year = ReadDigits(text, 6, 4);
    const auto hour = ReadDigits(text, 11, 2);
    const auto minute = ReadDigits(text, 14, 2);
    const auto second = ReadDigits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;

    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // ok() knows month lengths and leap years: 02/29/2024 passes, 02/29/2023 does not. It accepts
    // year 0, hence the separate test.
    if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return Engine::UtcTimeOf({*year, *month, *day, *hour, *minute, *second, 0});
}

}  // namespace Utilities

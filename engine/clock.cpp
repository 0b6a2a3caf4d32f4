/*
 * One replaceable clock answers the time as a UTC instant or a local calendar reading. The system
 * clock takes both from one C library reading and leaves the time zone to localtime_r, while the
 * manual clock shifts its own instant and goes through CalendarOf. The current clock is owned
 * here, so a reference from Current() dies at the next SetCurrent.
 */
#include "engine/clock.h"

#include <ctime>

namespace Engine {
namespace {

std::unique_ptr<Clock>& CurrentClock() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

// The wall clock read straight from the C library: libc++'s system_clock::now() would throw a
// system_error if the clock failed, and that error's message brings the printf family into the
// web download. A clock that cannot be read reads as the epoch.
UtcTime WallClockNow() {
    // Zeroed first because the call's result is not checked: on failure these zeros are the epoch.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return UtcTime(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}

}  // namespace

Clock& Clock::Current() { return *CurrentClock(); }

void Clock::SetCurrent(std::unique_ptr<Clock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

UtcTime SystemClock::UtcNow() const { return WallClockNow(); }

LocalDateTime SystemClock::LocalNow() const {
    using namespace std::chrono;
    const system_clock::time_point now = WallClockNow();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - floor<std::chrono::seconds>(now);
    // The C library counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int32_t>(duration_cast<milliseconds>(sinceSecond).count())};
}

// Shifting before splitting carries the date too: 23:30 UTC with an offset of 60 minutes reads
// 00:30 on the next day.
LocalDateTime ManualClock::LocalNow() const { return CalendarOf(utc + localOffset); }

LocalDateTime CalendarOf(UtcTime time) {
    using namespace std::chrono;
    // Rounds down, not toward zero, so the time of day is never negative: one hour before the
    // epoch is 23:00 on 31 December 1969.
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(floor<milliseconds>(time - day));
    return {static_cast<int32_t>(date.year()),
            static_cast<int32_t>(static_cast<unsigned>(date.month())),
            static_cast<int32_t>(static_cast<unsigned>(date.day())),
            static_cast<int32_t>(clock.hours().count()),
            static_cast<int32_t>(clock.minutes().count()),
            static_cast<int32_t>(clock.seconds().count()),
            static_cast<int32_t>(clock.subseconds().count())};
}

UtcTime UtcTimeOf(const LocalDateTime& r) {
    using namespace std::chrono;
    const sys_days day{year(r.year) / month(static_cast<unsigned>(r.month)) / static_cast<unsigned>(r.day)};
    return day + hours(r.hour) + minutes(r.minute) + seconds(r.second) + milliseconds(r.millisecond);
}

}  // namespace Engine

#pragma once
// Wall-clock time: the UTC instant and the local calendar time. Frame time lives in time.h; this
// is for what outlives a run (when the application went to the background) and for log stamps.
// Tests and bots install a ManualClock, so nothing they check depends on the machine's clock.

#include <chrono>
#include <cstdint>
#include <memory>

namespace Engine {

using UtcTime = std::chrono::system_clock::time_point;

// A calendar date and time of day, as a person reads it from a clock on the wall.
struct LocalDateTime {
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual UtcTime UtcNow() const = 0;
    virtual LocalDateTime LocalNow() const = 0;

    // The clock the game reads. Starts as the system clock; an empty pointer restores it.
    static Clock& Current();
    static void SetCurrent(std::unique_ptr<Clock> clock);
};

// The machine's clock, in the machine's time zone.
class SystemClock final : public Clock {
public:
    UtcTime UtcNow() const override;
    LocalDateTime LocalNow() const override;
};

// A clock that moves only when told to; local time is UTC shifted by a fixed offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(UtcTime utc, std::chrono::minutes localOffset = std::chrono::minutes(0))
        : utc(utc), localOffset(localOffset) {}

    void Set(UtcTime value) { utc = value; }
    void Advance(std::chrono::system_clock::duration by) { utc += by; }

    UtcTime UtcNow() const override { return utc; }
    LocalDateTime LocalNow() const override;

private:
    UtcTime utc;
    std::chrono::minutes localOffset;
};

// The calendar reading of a UTC instant (no time zone applied).
LocalDateTime CalendarOf(UtcTime time);
// The UTC instant of a calendar reading taken as UTC; the reading must be a valid date.
UtcTime UtcTimeOf(const LocalDateTime& reading);

}  // namespace Engine

#pragma once
// The date and time form that is stored and logged: "MM/dd/yyyy HH:mm:ss", a 24-hour clock,
// whole seconds, no zone. It reads the same on every machine, whatever its locale.

#include <optional>
#include <string>
#include <string_view>

#include "engine/clock.h"

namespace Utilities {

class InvariantDateTime {
public:
    // Fractions of a second are dropped (the time is rounded down).
    static std::string Format(Engine::UtcTime time);
    // Reads exactly the form that Format writes; nothing for any other text or for a date that
    // does not exist (02/30/2023, month 13, hour 24, year 0000).
    static std::optional<Engine::UtcTime> Parse(std::string_view text);
};

}  // namespace Utilities

#pragma once
// Text forms of values that read the same on every machine: numbers never follow the process
// locale. The general number form keeps up to a given count of significant digits, drops
// trailing zeros, and switches to an exponent ("1.5E+07", "1E-05") when the decimal exponent is
// -5 or below, or at least that count; a float shows 7 digits, a double 15.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Utilities {

class InvariantFormat {
public:
    static std::string General(double value, int significantDigits);
    static std::string General(float value) { return General(static_cast<double>(value), 7); }
    static std::string General(double value) { return General(value, 15); }
    static std::string Integer(int64_t value);
    static std::string Integer(uint64_t value);

    // The text form that the log writes for a value.
    static std::string Text(std::string_view text) { return std::string(text); }
    static std::string Text(const char* text) { return text ? std::string(text) : std::string(); }
    static std::string Text(char c) { return std::string(1, c); }
    static std::string Text(bool value) { return value ? "True" : "False"; }
    static std::string Text(float value) { return General(value); }
    static std::string Text(double value) { return General(value); }
    template <std::signed_integral T>
    static std::string Text(T value) {
        return Integer(static_cast<int64_t>(value));
    }
    template <std::unsigned_integral T>
    static std::string Text(T value) {
        return Integer(static_cast<uint64_t>(value));
    }
};

}  // namespace Utilities

#include "engine/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Engine::NumberText {
namespace {

// A finite value as mantissa * 2^power with the mantissa's bit count (53 for a double, 24 for a
// float); `narrowBelow` marks a power of two whose neighbour below is half as far as the one above.
struct Binary {
    bool negative = false;
    uint64_t mantissa = 0;
    int power = 0;
    bool narrowBelow = false;
};

Binary Decompose(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Binary b;
    b.negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    b.mantissa = field == 0 ? fraction : fraction | (uint64_t{1} << 52);
    b.power = (field == 0 ? 1 : field) - 1075;
    b.narrowBelow = field > 1 && fraction == 0;
    return b;
}

Binary Decompose(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Binary b;
    b.negative = (bits >> 31) != 0;
    const int field = static_cast<int>((bits >> 23) & 0xff);
    const uint32_t fraction = bits & ((uint32_t{1} << 23) - 1);
    b.mantissa = field == 0 ? fraction : fraction | (uint32_t{1} << 23);
    b.power = (field == 0 ? 1 : field) - 150;
    b.narrowBelow = field > 1 && fraction == 0;
    return b;
}

// A positive exact decimal: digits without leading zeros (nor trailing ones, once trimmed), and
// `point`, how many of them stand before the decimal point (negative or beyond the digits when
// zeros stand between).
struct Exact {
    std::string digits;
    int point = 0;
};

// mantissa * 2^power in decimal. With a negative power that is mantissa * 5^-power / 10^-power:
// a big integer in base 10^9 takes the multiplications.
Exact Expand(uint64_t mantissa, int power) {
    constexpr uint32_t Base = 1000000000;
    std::vector<uint32_t> limbs;  // least significant first
    for (uint64_t m = mantissa; m != 0; m /= Base) limbs.push_back(static_cast<uint32_t>(m % Base));
    auto multiply = [&](uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t& limb : limbs) {
            const uint64_t product = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(product % Base);
            carry = product / Base;
        }
        for (; carry != 0; carry /= Base) limbs.push_back(static_cast<uint32_t>(carry % Base));
    };
    for (int left = power; left > 0; left -= 30) multiply(uint32_t{1} << std::min(left, 30));
    for (int left = -power; left > 0; left -= 13) {
        uint32_t factor = 1;
        for (int i = 0; i < std::min(left, 13); ++i) factor *= 5;
        multiply(factor);
    }
    Exact exact;
    for (size_t i = limbs.size(); i-- > 0;) {
        char chunk[10];
        uint32_t limb = limbs[i];
        for (int d = 8; d >= 0; --d, limb /= 10) chunk[d] = static_cast<char>('0' + limb % 10);
        exact.digits.append(chunk, 9);
    }
    const size_t first = exact.digits.find_first_not_of('0');
    exact.digits.erase(0, first == std::string::npos ? exact.digits.size() : first);
    const size_t last = exact.digits.find_last_not_of('0');
    exact.digits.erase(last == std::string::npos ? 0 : last + 1);
    exact.point = static_cast<int>(first == std::string::npos ? 0 : 9 * limbs.size() - first) + std::min(power, 0);
    return exact;
}

// Keeps the digits before position `kept` (counted from the first digit, may be 0 or negative),
// rounding to the nearest, ties to even (as printf) or up. The result may gain a digit in front
// (9.96 -> 10.0).
enum class Ties { ToEven, Up };

Exact Round(Exact x, int kept, Ties ties = Ties::ToEven) {
    if (kept < 0 || x.digits.empty()) return {};
    if (static_cast<size_t>(kept) >= x.digits.size()) return x;
    const char next = x.digits[static_cast<size_t>(kept)];
    const bool beyondHalf = x.digits.find_first_not_of('0', static_cast<size_t>(kept) + 1) != std::string::npos;
    const bool odd = ties == Ties::Up || (kept > 0 && (x.digits[static_cast<size_t>(kept) - 1] - '0') % 2 == 1);
    x.digits.resize(static_cast<size_t>(kept));
    if (next > '5' || (next == '5' && (beyondHalf || odd))) {
        size_t i = x.digits.size();
        while (i > 0 && x.digits[i - 1] == '9') x.digits[--i] = '0';
        if (i == 0) {
            x.digits.insert(x.digits.begin(), '1');
            ++x.point;
        } else {
            ++x.digits[i - 1];
        }
    }
    const size_t last = x.digits.find_last_not_of('0');
    x.digits.erase(last == std::string::npos ? 0 : last + 1);
    return x;
}

// -1, 0 or 1 as a is below, at or above b (both positive or empty for zero).
int Compare(const Exact& a, const Exact& b) {
    if (a.digits.empty() || b.digits.empty()) return a.digits.empty() ? (b.digits.empty() ? 0 : -1) : 1;
    if (a.point != b.point) return a.point < b.point ? -1 : 1;
    const int order = a.digits.compare(b.digits);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

Decimal ToDecimal(bool negative, const Exact& x, int digits) {
    Decimal d;
    d.negative = negative;
    if (x.digits.empty()) {
        d.digits = std::string(static_cast<size_t>(std::max(digits, 1)), '0');
        return d;
    }
    d.digits = x.digits;
    if (static_cast<int>(d.digits.size()) < digits) d.digits.resize(static_cast<size_t>(digits), '0');
    d.exponent = x.point - 1;
    return d;
}

Decimal ShortestOf(const Binary& b, int mostDigits) {
    if (b.mantissa == 0) return {b.negative, "0", 0};
    const Exact exact = Expand(b.mantissa, b.power);
    // What reads back as this value lies between the midpoints to its neighbours, on them too
    // when the mantissa is even (a tie reads as the even one).
    const Exact low = Expand(4 * b.mantissa - (b.narrowBelow ? 1 : 2), b.power - 2);
    const Exact high = Expand(4 * b.mantissa + 2, b.power - 2);
    const bool even = b.mantissa % 2 == 0;
    // A tie between two shortest texts goes up, as the JSON library wrote saves before.
    for (int digits = 1; digits < mostDigits; ++digits) {
        const Exact candidate = Round(exact, digits, Ties::Up);
        const int fromLow = Compare(candidate, low);
        const int fromHigh = Compare(candidate, high);
        if ((fromLow > 0 || (even && fromLow == 0)) && (fromHigh < 0 || (even && fromHigh == 0))) {
            return ToDecimal(b.negative, candidate, 1);
        }
    }
    return ToDecimal(b.negative, Round(exact, mostDigits, Ties::Up), 1);
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "nan";
    return value > 0 ? "inf" : "-inf";
}

// Digits with a point after `point` of them, zeros filled in on either side.
std::string Positional(const std::string& digits, int point, int decimals) {
    std::string text;
    if (point <= 0) {
        text = "0";
    } else {
        text = digits.substr(0, std::min(digits.size(), static_cast<size_t>(point)));
        text.resize(static_cast<size_t>(point), '0');
    }
    if (decimals <= 0) return text;
    text += '.';
    for (int i = 0; i < decimals; ++i) {
        const int at = point + i;
        text += at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(at)] : '0';
    }
    return text;
}

std::string ExponentText(int exponent) {
    std::string text = exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

std::string JsonTextOf(const Decimal& d, int mostPlainExponent) {
    std::string text = d.negative ? "-" : "";
    if (d.digits == "0") return text + "0.0";
    const int point = d.exponent + 1;
    const int count = static_cast<int>(d.digits.size());
    if (point > 0 && point <= mostPlainExponent) {
        return text + Positional(d.digits, point, std::max(count - point, 1));
    }
    if (point <= 0 && point > -4) return text + Positional(d.digits, point, count - point);
    text += d.digits.substr(0, 1);
    if (count > 1) text.append(".").append(d.digits, 1);
    return text + ExponentText(d.exponent);
}

}  // namespace

Decimal Significant(double value, int digits) {
    digits = std::max(digits, 1);
    const Binary b = Decompose(value);
    const Exact exact = Expand(b.mantissa, b.power);
    return ToDecimal(b.negative, Round(exact, digits), digits);
}

Decimal Shortest(double value) { return ShortestOf(Decompose(value), 17); }

Decimal Shortest(float value) { return ShortestOf(Decompose(value), 9); }

std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::max(decimals, 0);
    const Binary b = Decompose(value);
    const Exact exact = Expand(b.mantissa, b.power);
    const Exact rounded = Round(exact, exact.point + decimals);
    return (b.negative ? "-" : "") + Positional(rounded.digits, rounded.point, decimals);
}

std::string General(double value, int digits) {
    if (!std::isfinite(value)) return NonFinite(value);
    digits = std::max(digits, 1);
    const Decimal d = Significant(value, digits);
    std::string kept = d.digits;
    const size_t last = kept.find_last_not_of('0');
    kept.erase(last == std::string::npos ? 1 : last + 1);
    std::string text = d.negative ? "-" : "";
    if (d.exponent < -4 || d.exponent >= digits) {
        text += kept.substr(0, 1);
        if (kept.size() > 1) text.append(".").append(kept, 1);
        return text + ExponentText(d.exponent);
    }
    const int point = d.exponent + 1;
    return text + Positional(kept, point, std::max(static_cast<int>(kept.size()) - point, 0));
}

std::string JsonText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return JsonTextOf(Shortest(value), 15);
}

std::string JsonText(float value) {
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    return JsonTextOf(Shortest(value), 6);
}

}  // namespace Engine::NumberText

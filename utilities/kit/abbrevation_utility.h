#pragma once
// Short texts for large numbers: 1234 -> "1.23K", 1.5e6 -> "1.5M", 2e36 -> "2000BB".

#include <functional>
#include <map>
#include <string>

class AbbrevationUtility {
public:
    // With `capital` false the suffix is lower-cased, which makes "q" and "Q" (and "a" and "A")
    // read the same.
    static std::string AbbreviateNumber(float number, bool capital);

private:
    // Threshold -> suffix, largest first.
    static const std::map<float, std::string, std::greater<float>>& Abbrevations();
};

#pragma once

#include <string_view>

namespace Engine {

// The double nearest to a decimal number written as JSON writes one (an optional minus, digits, an
// optional point with digits, an optional exponent), ties to the even one: exactly what strtod
// gives, without the C library's conversion, which reads the locale and brings long double
// arithmetic into the web download. A number too large for a double reads as infinity, one too
// small as zero, each with the number's sign. The text must be of that form (the JSON parser has
// checked it).
double DecimalToDouble(std::string_view number);

}  // namespace Engine

#pragma once
// Breaks text into lines of at most a number of characters, for labels that break lines only at
// '\n'. Breaks at spaces where it can and inside a word longer than a line (a long solution).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

// Existing line breaks are kept. Counts bytes, which is characters for the ASCII the editor shows.
std::vector<std::string> WrapText(std::string_view text, size_t width);

}  // namespace Tools

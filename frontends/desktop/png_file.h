#pragma once
// Writes screenshots.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Desktop {

// `rgba` holds width × height pixels, rows from the top. Returns false, with the reason in the
// log, when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace Desktop

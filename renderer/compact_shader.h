#pragma once
// The shaders' sources keep their comments and indentation for whoever reads them; the text the
// game carries, which every phone downloads, is made without either when the game is compiled.
// Every line stays (empty if need be), so a compiler's message still names the source's line.

#include <array>
#include <cstddef>
#include <string_view>

namespace Renderer {

namespace CompactShaderDetail {

// Calls `put` with each character of `source` that the compact text keeps.
template <typename Put>
constexpr void Compact(std::string_view source, Put put) {
    size_t at = 0;
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(at, end - at);
        line = line.substr(0, line.find("//"));
        const size_t first = line.find_first_not_of(" \t");
        const size_t last = line.find_last_not_of(" \t");
        if (first != std::string_view::npos) {
            for (size_t i = first; i <= last; ++i) put(line[i]);
        }
        if (end < source.size()) put('\n');
        at = end + 1;
    }
}

constexpr size_t CompactLength(std::string_view source) {
    size_t length = 0;
    Compact(source, [&length](char) { ++length; });
    return length;
}

template <size_t Length>
constexpr std::array<char, Length + 1> CompactText(std::string_view source) {
    std::array<char, Length + 1> text{};
    size_t length = 0;
    Compact(source, [&](char c) { text[length++] = c; });
    return text;
}

}  // namespace CompactShaderDetail

// The compact text of a source held in a constexpr string_view, with its terminating zero.
template <const std::string_view& Source>
inline constexpr auto compactShader =
    CompactShaderDetail::CompactText<CompactShaderDetail::CompactLength(Source)>(Source);

}  // namespace Renderer

#pragma once
// Decoding of the UTF-8 texts that labels hold into code points.

#include <string>
#include <string_view>

namespace Renderer {

// Malformed or truncated sequences become U+FFFD, one per offending byte, so a bad text shows
// as replacement marks instead of stopping the layout.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Renderer

#pragma once
// UTF-8 checks and encoding shared by the readers of JSON text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// The length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one (overlong
// forms, encoded surrogates and code points past U+10FFFF are not).
size_t SequenceLength(std::string_view s);

void Append(std::string& out, uint32_t code);

}  // namespace Engine::Utf8

#pragma once
// A request body in gzip form (RFC 1952), as `Content-Encoding: gzip` announces it: play data is
// JSON with the same keys on every record, which shrinks several times.

#include <string>
#include <string_view>

namespace Native {

// Empty when zlib cannot compress (no memory).
std::string Gzip(std::string_view text);

}  // namespace Native

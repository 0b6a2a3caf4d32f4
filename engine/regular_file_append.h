#pragma once
// Appending to a file that only ever should be a regular file of ours (the analytics record, the
// play data queue): it is opened without blocking (a pipe in its place would wait for a reader
// for ever), never through a link, created readable by the player alone, and refused when it is
// no regular file.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace Engine {

struct AppendResult {
    // Why nothing or not all was written; empty when all was.
    std::string error;
    // The file already held something and `text` would take it past the limit: nothing written.
    bool full = false;
};

AppendResult AppendToRegularFile(const std::filesystem::path& file, std::string_view text,
                                 uintmax_t limit = std::numeric_limits<uintmax_t>::max());

}  // namespace Engine

#pragma once
// Replaces a file's contents so that it holds either the old text or the new one, never half of
// either: the text goes to a temporary file beside it, which is then renamed over the file.

#include <filesystem>
#include <string>
#include <string_view>

namespace Tools {

// False, with what went wrong in `error`, when the text could not be written; the file is then
// untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace Tools

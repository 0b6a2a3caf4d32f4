#pragma once
// Reading a whole file that the game's content (or a designer's command line) names, with a bound.
// Only a regular file is read: a folder, a FIFO or a device such as /dev/zero is refused at once
// instead of blocking or growing without end, and a file above the limit is refused before it is
// read, so memory stays within the limit whatever the path names. With a content pack installed
// (content_pack.h), files come from the pack and the disk is not asked.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

struct BoundedFile {
    // The limit for content files: the largest shipped file is a few kilobytes, the font under 1 MB.
    static constexpr size_t kContentLimit = size_t{8} << 20;

    std::string bytes;
    // Empty when the file was read; otherwise why not, without the path ("is not a regular file").
    std::string error;

    bool Ok() const { return error.empty(); }

    static BoundedFile Read(const std::filesystem::path& path, size_t limit = kContentLimit);
    // Whether there is anything at `path` (a file of the pack, when one is installed).
    static bool Exists(const std::filesystem::path& path);

private:
    // A file that is not there, in the words the C library has for it on every platform the game
    // runs on (the web build carries no table of the library's other messages for this alone).
    static BoundedFile NotFound();
    // Why a file above `limit` is refused.
    static std::string TooLarge(size_t limit);
    // The disk's half, in a file of its own: bounded_file_disk.cpp where there is a disk, and
    // bounded_file_no_disk.cpp for the web page, whose only files are its pack's.
    static BoundedFile ReadFromDisk(const std::filesystem::path& path, size_t limit);
    static bool ExistsOnDisk(const std::filesystem::path& path);
};

}  // namespace Engine

/*
 * Picks the source of a file's bytes on each call: the installed content pack, or the disk when
 * there is none. Read and Exists choose alike, so a path missing from the pack is missing even if
 * the disk has it. Failures come back as text in error, with bytes left empty.
 */
#include "engine/bounded_file.h"

#include "engine/content_pack.h"

namespace Engine {
namespace {

std::string LimitText(size_t limit) {
    // 8 << 20 gives "8 MB"; 1000 is no whole multiple and gives "1000 bytes".
    if (limit % (size_t{1} << 20) == 0) return std::to_string(limit >> 20) + " MB";
    return std::to_string(limit) + " bytes";
}

}  // namespace

std::string BoundedFile::TooLarge(size_t limit) {
    return "is larger than the limit of " + LimitText(limit) + " for such a file";
}

BoundedFile BoundedFile::NotFound() {
    BoundedFile file;
    file.error = "cannot be read: No such file or directory";
    return file;
}

BoundedFile BoundedFile::Read(const std::filesystem::path& path, size_t limit) {
    if (const ContentPack* pack = ContentPack::Installed()) {
        const std::string* bytes = pack->Find(path.generic_string());
        if (!bytes) return NotFound();
        BoundedFile file;
        if (bytes->size() > limit) {
            file.error = TooLarge(limit);
        } else {
            file.bytes = *bytes;
        }
        return file;
    }
    return ReadFromDisk(path, limit);
}

bool BoundedFile::Exists(const std::filesystem::path& path) {
    if (const ContentPack* pack = ContentPack::Installed()) return pack->Find(path.generic_string()) != nullptr;
    return ExistsOnDisk(path);
}

}  // namespace Engine

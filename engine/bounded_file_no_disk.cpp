// The web page has no disk: its content comes in the pack, and it is linked without the emulated
// file system, whose stand-ins would only fail. Nothing outside the pack exists.
#include "engine/bounded_file.h"

namespace Engine {

BoundedFile BoundedFile::ReadFromDisk(const std::filesystem::path&, size_t) { return NotFound(); }

bool BoundedFile::ExistsOnDisk(const std::filesystem::path&) { return false; }

}  // namespace Engine

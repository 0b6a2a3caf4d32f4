/*
 * Parses a block of bytes into a map from path to content and holds the one installed pack. Parse
 * copies each field out of the block, so the block need not outlive the pack. Pointers from
 * Installed() and Find() last only until that pack is replaced.
 */
#include "engine/content_pack.h"

#include <cstdint>

namespace Engine {
namespace {

constexpr std::string_view kMark = "EFPACK1\n";

std::unique_ptr<const ContentPack>& InstalledPack() {
    static std::unique_ptr<const ContentPack> pack;
    return pack;
}

// Takes a length and that many bytes from the front of `rest`; false when they run past its end.
bool TakeField(std::string_view& rest, std::string_view& field) {
    if (rest.size() < 4) return false;
    uint32_t length = 0;
    // Reads the highest byte first, so the result is the same on any machine: bytes 5, 1, 0, 0
    // give 1 * 256 + 5 = 261.
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<uint8_t>(rest[static_cast<size_t>(i)]);
    rest.remove_prefix(4);
    // Compared with what is left, not added to a position, so a huge length cannot overflow.
    if (length > rest.size()) return false;
    field = rest.substr(0, length);
    rest.remove_prefix(length);
    return true;
}

}  // namespace

std::optional<ContentPack> ContentPack::Parse(std::string_view bytes, std::string& error) {
    if (bytes.substr(0, kMark.size()) != kMark) {
        error = "is not a content pack (it does not start with the pack's mark)";
        return std::nullopt;
    }
    ContentPack pack;
    std::string_view rest = bytes.substr(kMark.size());
    while (!rest.empty()) {
        std::string_view path, content;
        if (!TakeField(rest, path) || !TakeField(rest, content)) {
            // Only complete files are in the map, so its size plus one is the number, from 1, of
            // the file being read.
            error = "is cut short: file " + std::to_string(pack.files.size() + 1) + " runs past its end";
            return std::nullopt;
        }
        if (!pack.files.emplace(path, content).second) {
            error = "holds " + std::string(path) + " twice";
            return std::nullopt;
        }
    }
    return pack;
}

const std::string* ContentPack::Find(std::string_view path) const {
    const auto it = files.find(path);
    return it == files.end() ? nullptr : &it->second;
}

void ContentPack::Install(std::unique_ptr<const ContentPack> pack) { InstalledPack() = std::move(pack); }

const ContentPack* ContentPack::Installed() { return InstalledPack().get(); }

}  // namespace Engine

#pragma once
// The game's content as one block of bytes: the web page downloads it as a single file, and the
// web build has no file system to unpack it into. Once a frontend installs a pack, BoundedFile
// reads the game's files from it instead of the disk.
//
// The form (written by frontends/web/pack_content.cjs): "EFPACK1\n", then for each file its path
// and its bytes, each as a 32-bit little-endian length followed by that many bytes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ContentPack {
public:
    // The pack in `bytes`, or nothing and why not in `error` (a wrong mark, a length running past
    // the end, a path given twice).
    static std::optional<ContentPack> Parse(std::string_view bytes, std::string& error);

    // The bytes of the file at `path` (as the game names it, for example "/content/levels.json"),
    // or nullptr when the pack has none.
    const std::string* Find(std::string_view path) const;

    // The pack that BoundedFile reads from from now on; nullptr goes back to the disk.
    static void Install(std::unique_ptr<const ContentPack> pack);
    static const ContentPack* Installed();

private:
    std::map<std::string, std::string, std::less<>> files;
};

}  // namespace Engine

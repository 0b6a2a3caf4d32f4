#include "frontends/desktop/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/log.h"

namespace Desktop {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Engine::Log::Error("Screenshot " + file.string() + " has no pixels to write");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Engine::Log::Error("Could not write the screenshot " + file.string());
        return false;
    }
    return true;
}

}  // namespace Desktop

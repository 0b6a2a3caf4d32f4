#include "frontends/desktop/png_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/log.h"

namespace Desktop {
namespace {

void Append(void* context, void* data, int size) {
    const auto* bytes = static_cast<const char*>(data);
    static_cast<std::string*>(context)->append(bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Engine::Log::Error("Screenshot " + file.string() + " has no pixels to write");
        return false;
    }
    // Encoded in memory first: the library's own file writing never says when the disk is full.
    std::string png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
        Engine::Log::Error("Could not encode the screenshot " + file.string());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        const int error = errno;
        // A cut-off picture is not left behind to pass for one.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        Engine::Log::Error("Could not write the screenshot " + file.string() + ": " + std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace Desktop

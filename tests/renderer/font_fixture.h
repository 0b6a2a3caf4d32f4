/*
 * Gives all text tests in a process one shared Font, loaded on first use from under
 * EDGEFALL_SOURCE_DIR or, when that is unset, from under the working directory, so tests must not
 * depend on having their own.
 */
#pragma once
// The shipped font, loaded once for the text tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "renderer/font.h"

namespace Testing {

inline const Renderer::Font& ShippedFont() {
    static const std::unique_ptr<Renderer::Font> font = [] {
        const char* source = std::getenv("EDGEFALL_SOURCE_DIR");
        const std::filesystem::path root = source ? source : ".";
        return Renderer::Font::Load(root / "content" / "fonts" / "DejaVuSans-Bold.ttf");
    }();
    if (!font) ADD_FAILURE() << "the shipped font did not load (is EDGEFALL_SOURCE_DIR set?)";
    return *font;
}

}  // namespace Testing

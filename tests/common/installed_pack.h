#pragma once
// A content pack made in a test, as pack_content.cjs writes one, and installed for one test: the
// game's file reads then come from it, as they do on the web page, which has no disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content_pack.h"

namespace TestPack {

inline std::string Field(const std::string& bytes) {
    const auto n = static_cast<uint32_t>(bytes.size());
    std::string field{static_cast<char>(n & 0xff), static_cast<char>(n >> 8 & 0xff), static_cast<char>(n >> 16 & 0xff),
                      static_cast<char>(n >> 24)};
    return field + bytes;
}

inline std::string PackOf(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string pack = "EFPACK1\n";
    for (const auto& [path, bytes] : files) pack += Field(path) + Field(bytes);
    return pack;
}

// Installs a pack for one test and puts the disk back after it.
struct InstalledPack {
    explicit InstalledPack(const std::string& bytes) {
        std::string error;
        auto pack = Engine::ContentPack::Parse(bytes, error);
        EXPECT_TRUE(pack) << error;
        if (pack) Engine::ContentPack::Install(std::make_unique<const Engine::ContentPack>(std::move(*pack)));
    }
    InstalledPack(const InstalledPack&) = delete;
    InstalledPack& operator=(const InstalledPack&) = delete;
    ~InstalledPack() { Engine::ContentPack::Install(nullptr); }
};

}  // namespace TestPack

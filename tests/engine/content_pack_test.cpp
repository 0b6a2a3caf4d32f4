/*
 * Checks that a pack parsed from one string of bytes gives back its files by full path, that
 * damaged bytes are refused with a reason, and that an installed pack takes the place of the disk.
 * PackOf builds the bytes from pairs of path and content. Parse then returns a pack or fills in
 * the error, while the last test reads through BoundedFile instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bounded_file.h"
#include "engine/content_pack.h"
#include "tests/common/installed_pack.h"

using TestPack::InstalledPack;
using TestPack::PackOf;

TEST(ContentPackTest, FindsEveryFileByItsPath) {
    // Zero bytes must not end the content early, and 300 is more than a single length byte could
    // hold.
    const std::string font(300, '\0');
    std::string error;
    const auto pack = Engine::ContentPack::Parse(
        PackOf({{"/content/levels.json", "{\"levels\": []}"}, {"/content/fonts/a.ttf", font}, {"/content/empty", ""}}),
        error);
    ASSERT_TRUE(pack) << error;
    ASSERT_NE(pack->Find("/content/levels.json"), nullptr);
    EXPECT_EQ(*pack->Find("/content/levels.json"), "{\"levels\": []}");
    ASSERT_NE(pack->Find("/content/fonts/a.ttf"), nullptr);
    EXPECT_EQ(*pack->Find("/content/fonts/a.ttf"), font);
    // An empty file is found, as a pointer to an empty string; only a path that is not in the pack
    // gives null.
    ASSERT_NE(pack->Find("/content/empty"), nullptr);
    EXPECT_EQ(pack->Find("/content/levels"), nullptr);
    EXPECT_EQ(pack->Find("levels.json"), nullptr);
}

TEST(ContentPackTest, RefusesABrokenPackSayingWhy) {
    // Without its last byte the pack loses the "7" of file 2, while its first ten bytes get past
    // the mark but stop inside file 1.
    const std::string whole = PackOf({{"/content/a.json", "12345"}, {"/content/b.json", "67"}});
    const struct {
        std::string bytes;
        std::string says;
    } cases[] = {
        {"", "does not start with the pack's mark"},
        {"<!doctype html><html>", "does not start with the pack's mark"},
        {whole.substr(0, whole.size() - 1), "file 2 runs past its end"},
        {whole.substr(0, 8 + 2), "file 1 runs past its end"},
        {PackOf({{"/content/a.json", "1"}, {"/content/a.json", "2"}}), "holds /content/a.json twice"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Engine::ContentPack::Parse(c.bytes, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// With a pack installed, the game's file reads come from it and never from the disk.
TEST(ContentPackTest, BoundedFileReadsFromTheInstalledPack) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
    // the first read.
    const InstalledPack installed(PackOf({{"/content/a.json", "[1, 2]"}, {"/content/big", std::string(100, 'x')}}));
    const Engine::BoundedFile a = Engine::BoundedFile::Read("/content/a.json");
    EXPECT_TRUE(a.Ok()) << a.error;
    EXPECT_EQ(a.bytes, "[1, 2]");
    EXPECT_TRUE(Engine::BoundedFile::Exists("/content/a.json"));

    const Engine::BoundedFile missing = Engine::BoundedFile::Read("/content/b.json");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("cannot be read"), std::string::npos) << missing.error;
    EXPECT_FALSE(Engine::BoundedFile::Exists("/content/b.json"));
    // A file that is on every disk is not in the pack.
    EXPECT_FALSE(Engine::BoundedFile::Exists("/"));

    // The limit is one byte below the file's 100, and the read is refused whole, not cut to 99
    // bytes.
    const Engine::BoundedFile big = Engine::BoundedFile::Read("/content/big", 99);
    EXPECT_FALSE(big.Ok());
    EXPECT_NE(big.error.find("larger than the limit"), std::string::npos) << big.error;
    EXPECT_TRUE(big.bytes.empty());
}

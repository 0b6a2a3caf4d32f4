#pragma once
// A level file as the tools see it, read through the game's own level list loader and
// validation, and the shipped cube settings that decide whether cubes push.

#include <optional>
#include <string>
#include <vector>

#include "rules/board_layout.h"

namespace Tools {

struct LevelFileEntry {
    // Present when the layout can be played.
    std::optional<Rules::BoardLayout> layout;
    // Why it cannot be played; empty when it can.
    std::string invalidReason;
};

struct LevelFile {
    std::vector<LevelFileEntry> levels;

    // Nothing and the loader's message in `error` when the file cannot be read as a level list.
    static std::optional<LevelFile> Load(const std::string& path, std::string& error);
};

// The layouts in the stored form of a level list file, ready to be written.
std::string StoredLevelsJson(const std::vector<Rules::BoardLayout>& layouts);

// The same file written a layout at a time: Begin, one Entry per layout (first tells whether it
// is the first), End. Begin followed by End alone is not a loadable file.
std::string StoredLevelsBegin();
std::string StoredLevelsEntry(const Rules::BoardLayout& layout, bool first);
std::string StoredLevelsEnd();

// Whether a pushed cube pushes the next one, as the game's cube settings say; nothing and the
// reason in `error` when they cannot be read.
std::optional<bool> ShippedCubesPush(std::string& error);

}  // namespace Tools

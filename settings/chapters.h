#pragma once
// The chapters the designed levels fall into, each with a palette of its own: the floor tiles and
// their outline, the slabs under them, the background's gradient and the cubes. Designer data from
// content/settings/chapters.json:
//
//   {"chapters": [{"name": "Shallows", "levels": 12, "floorColor": colour, ...}, ...]}
//
// A chapter holds the `levels` levels after the previous chapter's last; the levels past the last
// chapter (the endless random layouts) stay in it. A game without the file has no chapters and
// keeps the look of its scene settings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "settings/load_result.h"

namespace Settings {

struct Chapter {
    std::string name;
    int32_t levels = 0;
    Engine::Rgba floorColor;
    Engine::Rgba floorOutlineColor;
    Engine::Rgba slabColor;
    Engine::Rgba backgroundTopColor;
    Engine::Rgba backgroundBottomColor;
    Engine::Rgba cubeColor;
};

struct Chapters {
    static constexpr const char* File = "settings/chapters.json";

    std::vector<Chapter> list;

    // The index of the chapter level `level` (from 1) belongs to; 0 for a level before the first.
    size_t IndexOf(int64_t level) const;
    // The first level of chapter `index`.
    int64_t FirstLevelOf(size_t index) const;

    // A missing file reads as no chapters; a broken one fails with a message naming the place.
    static LoadResult<Chapters> Load(const std::filesystem::path& file);
};

}  // namespace Settings

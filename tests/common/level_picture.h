#pragma once
// A level layout drawn as the screen shows it: one string per row, top row first (j = 0), columns
// left to right (i = 0 up). '.' floor, ' ' hole, 'c' cube, 'P' player start. The layout is
// rebuilt, so its working grid is built as in the game.

#include <stdexcept>
#include <string>
#include <vector>

#include "settings/levels/cell_code.h"
#include "settings/levels/level_setting.h"

namespace Testing {

inline std::vector<int32_t> PictureCodes(const std::vector<std::string>& lines) {
    using Settings::Levels::CellCode;
    const auto width = static_cast<int32_t>(lines.front().size());
    const auto height = static_cast<int32_t>(lines.size());
    std::vector<int32_t> codes(static_cast<size_t>(width * height));
    for (int32_t j = 0; j < height; ++j) {
        const std::string& line = lines[static_cast<size_t>(j)];
        if (static_cast<int32_t>(line.size()) != width) throw std::invalid_argument("ragged picture");
        for (int32_t i = 0; i < width; ++i) {
            int32_t code = 0;
            switch (line[static_cast<size_t>(i)]) {
            case ' ': code = CellCode::Empty; break;
            case '.': code = CellCode::Floor; break;
            case 'c': code = CellCode::Cube; break;
            case 'P': code = CellCode::Player; break;
            default: throw std::invalid_argument("unknown picture character");
            }
            codes[static_cast<size_t>(Settings::Levels::LevelSetting::StoredIndex({i, j}, height))] = code;
        }
    }
    return codes;
}

inline Engine::Int2 PictureSize(const std::vector<std::string>& lines) {
    return {static_cast<int32_t>(lines.front().size()), static_cast<int32_t>(lines.size())};
}

inline Settings::Levels::LevelSetting LevelFromCodes(Engine::Int2 size, std::vector<int32_t> codes) {
    return Settings::Levels::LevelSetting::Rebuilt(size, std::move(codes));
}

inline Settings::Levels::LevelSetting LevelPicture(const std::vector<std::string>& lines) {
    return LevelFromCodes(PictureSize(lines), PictureCodes(lines));
}

}  // namespace Testing

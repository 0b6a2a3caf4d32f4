#pragma once
// Layouts for tests drawn as the screen shows them, as in level_picture.h, for the rules model.

#include <string>
#include <vector>

#include "rules/board_layout.h"
#include "tests/common/level_picture.h"

namespace Testing {

inline Rules::BoardLayout LayoutPicture(const std::vector<std::string>& lines) {
    return Rules::BoardLayout(PictureSize(lines), PictureCodes(lines));
}

}  // namespace Testing

/*
 * Reduces a layout to one form shared by its turned and mirrored copies, so that callers can find
 * copies by comparing size and codes. PlainCodes first drops the differences the rules ignore,
 * then CanonicalLayout builds eight variants from those codes and keeps the least. Nothing is
 * stored between calls.
 */
#include "tools/levels/layout_symmetry.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Tools {
namespace {

using Settings::Levels::CellCode;
using Settings::Levels::LevelSetting;

// The layout with only the codes the rules tell apart: hole, floor, cube and the one player start.
std::vector<int32_t> PlainCodes(const Rules::BoardLayout& layout) {
    const Engine::Int2 size = layout.Size();
    const auto player = layout.PlayerStart();
    std::vector<int32_t> codes(layout.Codes().size());
    for (int32_t i = 0; i < size.x; ++i) {
        for (int32_t j = 0; j < size.y; ++j) {
            const int32_t code = layout.Code({i, j});
            int32_t plain = CellCode::Floor;
            // Other codes fall back to floor, so a player code on a cell that PlayerStart() does
            // not report leaves no trace.
            if (code == CellCode::Empty || code == CellCode::Cube) plain = code;
            if (player && *player == Engine::Int2{i, j}) plain = CellCode::Player;
            codes[static_cast<size_t>(LevelSetting::StoredIndex({i, j}, size.y))] = plain;
        }
    }
    return codes;
}

}  // namespace

Rules::BoardLayout CanonicalLayout(const Rules::BoardLayout& layout) {
    const Engine::Int2 size = layout.Size();
    const std::vector<int32_t> codes = PlainCodes(layout);
    std::optional<Rules::BoardLayout> least;
    for (int form = 0; form < 8; ++form) {
        // Forms 4 to 7 swap the axes before the flips. In a 3x2 layout form 5 sends (2,0) to
        // (0,2), then flips i within the turned 2x3 size to (1,2).
        const bool transpose = form >= 4;
        const bool flipI = (form & 1) != 0;
        const bool flipJ = (form & 2) != 0;
        const Engine::Int2 turned = transpose ? Engine::Int2{size.y, size.x} : size;
        std::vector<int32_t> out(codes.size());
        for (int32_t i = 0; i < size.x; ++i) {
            for (int32_t j = 0; j < size.y; ++j) {
                int32_t ti = transpose ? j : i;
                int32_t tj = transpose ? i : j;
                if (flipI) ti = turned.x - 1 - ti;
                if (flipJ) tj = turned.y - 1 - tj;
                const auto to = static_cast<size_t>(LevelSetting::StoredIndex({ti, tj}, turned.y));
                out[to] = codes[static_cast<size_t>(LevelSetting::StoredIndex({i, j}, size.y))];
            }
        }
        // Size is compared before codes, so a 6x5 layout ends as 5x6. The first form is taken
        // unconditionally, so least holds a value after the loop.
        const bool less = !least || turned.x < least->Size().x ||
                          (turned.x == least->Size().x &&
                           (turned.y < least->Size().y || (turned.y == least->Size().y && out < least->Codes())));
        if (less) least.emplace(turned, std::move(out));
    }
    return *least;
}

}  // namespace Tools

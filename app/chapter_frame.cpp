/*
 * Takes the largest width and the largest depth among the playable layouts of a level's chapter,
 * each on its own, so boards of 3 x 5 and 5 x 4 give 5 x 5.
 */
#include "app/chapter_frame.h"

#include <algorithm>

namespace App {

std::optional<Engine::Int2> ChapterFrameCells(const Settings::Chapters& chapters,
                                              const Settings::Levels::LevelsSettings& layouts, int64_t level) {
    if (level < 1 || level >= chapters.FirstLevelOf(chapters.list.size())) return std::nullopt;
    const size_t chapter = chapters.IndexOf(level);
    const int64_t first = chapters.FirstLevelOf(chapter);
    // One past the chapter's last listed level: levels count from 1, so 10 layouts cap it at 11,
    // and level 10 reads layout index 9.
    const int64_t end =
        std::min<int64_t>(first + chapters.list[chapter].levels, static_cast<int64_t>(layouts.Count()) + 1);
    std::optional<Engine::Int2> cells;
    for (int64_t number = first; number < end; ++number) {
        const Settings::Levels::LevelSetting& layout = layouts.Layout(static_cast<size_t>(number - 1));
        if (layout.Validate()) continue;
        const Engine::Int2 size = layout.FieldSize();
        cells = cells ? Engine::Int2{std::max(cells->x, size.x), std::max(cells->y, size.y)} : size;
    }
    return cells;
}

}  // namespace App

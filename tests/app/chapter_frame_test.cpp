// The cells a level is framed as: its chapter's widest and deepest playable board, the same for
// every level of the chapter; nothing past the chapters, where a board frames itself.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/chapter_frame.h"

namespace {

using Engine::Int2;
using Settings::Levels::LevelSetting;

// All floor, the player on the first cell unless it is to be left out (a layout never played).
LevelSetting Layout(Int2 size, bool playable = true) {
    std::vector<int32_t> cells(static_cast<size_t>(size.x * size.y), 1);
    if (playable) cells[0] = 3;
    return LevelSetting::Rebuilt(size, std::move(cells));
}

Settings::Chapters ChaptersOf(std::vector<int32_t> levels) {
    Settings::Chapters chapters;
    for (const int32_t count : levels) {
        Settings::Chapter chapter;
        chapter.levels = count;
        chapters.list.push_back(chapter);
    }
    return chapters;
}

TEST(ChapterFrame, EveryLevelOfAChapterFramesAsItsWidestAndDeepestPlayableBoard) {
    // Chapter 1: levels 1-2; chapter 2: levels 3-5, whose 9 x 9 layout cannot be played; level 6
    // lies past the chapters.
    const Settings::Chapters chapters = ChaptersOf({2, 3});
    const Settings::Levels::LevelsSettings layouts(std::vector<LevelSetting>{
        Layout({3, 3}), Layout({5, 2}),                         // chapter 1
        Layout({4, 4}), Layout({2, 6}), Layout({9, 9}, false),  // chapter 2
        Layout({7, 7}),                                         // past the chapters
    });
    const struct {
        int64_t level;
        std::optional<Int2> cells;
    } cases[] = {
        {1, Int2{5, 3}},   {2, Int2{5, 3}},                       // 5 across from level 2, 3 deep from level 1
        {3, Int2{4, 6}},   {4, Int2{4, 6}},     {5, Int2{4, 6}},  // the unplayable 9 x 9 never shows
        {6, std::nullopt}, {200, std::nullopt},                   // past the chapters, in the list or not
        {0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(App::ChapterFrameCells(chapters, layouts, c.level), c.cells);
    }
}

TEST(ChapterFrame, AChapterReachingPastTheListFramesAsTheLayoutsItHolds) {
    const Settings::Levels::LevelsSettings layouts(
        std::vector<LevelSetting>{Layout({3, 3}), Layout({4, 2}), Layout({2, 5})});
    // The second chapter's levels 3-6 hold only the list's third layout; the third chapter holds none.
    const Settings::Chapters chapters = ChaptersOf({2, 4, 3});
    EXPECT_EQ(App::ChapterFrameCells(chapters, layouts, 5), (Int2{2, 5}));
    EXPECT_EQ(App::ChapterFrameCells(chapters, layouts, 7), std::nullopt);
    EXPECT_EQ(App::ChapterFrameCells(ChaptersOf({}), layouts, 1), std::nullopt) << "no chapters";
}

}  // namespace

/*
 * Checks how a stored level layout, a size and a flat array of codes, becomes the working grid the
 * game reads. Loading it into a LevelsSettings list, or calling LevelSetting::Rebuilt, raises each
 * side to at least two and falls back to floor when the codes do not fit. The stored array stays
 * as it was until LevelSettingEditor::SetCell writes a cell. Other tests cover finding the player
 * start, the reasons given by Validate and sizes too large to build.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "settings/levels/level_setting.h"
#include "settings/levels/level_setting_editor.h"
#include "settings/levels/levels_settings.h"

using Settings::Levels::LevelSetting;
using Settings::Levels::LevelSettingEditor;
using Settings::Levels::LevelsSettings;
using Grid = LevelSetting::Grid;

namespace {

// A layout as the game sees it: read from its stored form and rebuilt by loading its list.
LevelSetting Loaded(Engine::Int2 size, std::vector<int32_t> codes) {
    // Returning by value copies the layout out before the temporary list is destroyed.
    return LevelsSettings({LevelSetting(size, std::move(codes))}).LevelSettings().front();
}

}  // namespace

TEST(LevelSettingTest, ANewLayoutIsTwoByTwoFloorAndKeepsItsTwoStoredZeros) {
    const LevelSetting fresh;
    EXPECT_EQ(fresh.FieldSize(), (Engine::Int2{2, 2}));
    EXPECT_EQ(fresh.SerializedField(), (std::vector<int32_t>{0, 0}));

    // The raised size is 2 x 2 and needs four codes, so the two stored zeros are not read as
    // holes.
    const LevelSetting rebuilt = LevelsSettings({LevelSetting()}).LevelSettings().front();
    EXPECT_EQ(rebuilt.FieldSize(), (Engine::Int2{2, 2}));
    EXPECT_EQ(rebuilt.SerializedField(), (std::vector<int32_t>{0, 0})) << "the rebuild never rewrites the stored array";
    EXPECT_EQ(rebuilt.Field(), (Grid{{1, 1}, {1, 1}})) << "an unusable stored array reads as floor";
    EXPECT_EQ(rebuilt.GetPlayerGridPosition(), std::nullopt);
}

TEST(LevelSettingTest, RebuildRaisesEachSideToTwoAndFallsBackToFloorWhenTheArrayNoLongerMatches) {
    struct Case {
        Engine::Int2 stored;
        std::vector<int32_t> codes;
        Engine::Int2 size;
        Grid field;
    };
    // The fit is judged after the sides are raised. Three codes fit 1 x 3 but not the resulting 2
    // x 3, so the player code is lost to floor, while 0 x -7 becomes 2 x 2 and its four codes are
    // kept.
    const std::vector<Case> cases{
        {{1, 3}, {3, 2, 1}, {2, 3}, {{1, 1, 1}, {1, 1, 1}}},
        {{0, -7}, {3, 1, 1, 1}, {2, 2}, {{3, 1}, {1, 1}}},
        {{2, 3}, {3, 0, 2, 1, 7, -1}, {2, 3}, {{3, 0, 2}, {1, 7, -1}}},
        {{2, 2}, {3, 1, 1}, {2, 2}, {{1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.x << " x " << c.stored.y);
        const LevelSetting layout = Loaded(c.stored, c.codes);
        EXPECT_EQ(layout.FieldSize(), c.size);
        EXPECT_EQ(layout.Field(), c.field);
        EXPECT_EQ(layout.SerializedField(), c.codes);
        const LevelSetting own = LevelSetting::Rebuilt(c.stored, c.codes);
        EXPECT_EQ(own.FieldSize(), c.size) << "a layout rebuilt on its own is rebuilt as in a list";
        EXPECT_EQ(own.GetPlayerGridPosition(), layout.GetPlayerGridPosition());
    }
}

TEST(LevelSettingTest, FieldIsAFreshCopyInIMajorOrder) {
    const LevelSetting layout = Loaded({2, 3}, {10, 11, 12, 3, 21, 22});
    Grid grid = layout.Field();
    ASSERT_EQ(grid.size(), 2u);
    ASSERT_EQ(grid[0].size(), 3u);
    EXPECT_EQ(grid[0][2], 12);
    EXPECT_EQ(grid[1][0], 3) << "cell (1, 0) is stored at index 0 + 1 * 3";
    // Changing and clearing the returned grid must leave the layout untouched, which the next
    // checks confirm.
    grid[1][0] = 0;
    grid.clear();
    EXPECT_EQ(layout.Field(), (Grid{{10, 11, 12}, {3, 21, 22}}));
    EXPECT_EQ(layout.GetPlayerGridPosition(), (Engine::Int2{1, 0}));
}

TEST(LevelSettingTest, PlayerStartIsTheFirstCodeThreeWithISlowAndJFast) {
    // The two 3s are at indexes 5 and 6, cells (1, 2) and (2, 0). The lower i wins, although the
    // other cell has the lower j.
    EXPECT_EQ(Loaded({3, 3}, {1, 1, 1, 1, 1, 3, 3, 1, 1}).GetPlayerGridPosition(), (Engine::Int2{1, 2}));
    EXPECT_EQ(Loaded({2, 2}, {7, -1, 2, 1}).GetPlayerGridPosition(), std::nullopt) << "7 and -1 are plain floor";
    EXPECT_EQ(LevelSetting({2, 2}, {3, 1, 1, 1}).GetPlayerGridPosition(), std::nullopt)
        << "a layout not yet loaded into a list has no working grid";
}

TEST(LevelSettingTest, ValidateNamesWhyALayoutCannotBePlayed) {
    struct Case {
        Engine::Int2 size;
        std::vector<int32_t> codes;
        std::optional<std::string> reason;
    };
    // Sides are checked before the number of codes. 65536 x 65536 would wrap to 0 in 32 bits and
    // seem to match the empty array, and 65 x 2 has its full 130 codes but is still refused for
    // its side.
    const std::vector<Case> cases{
        {{2, 2}, {1, 3, 0, 2}, std::nullopt},
        {{1, 2}, {3, 2, 1, 1}, std::nullopt},
        {{2, 2}, {1, 1, 0, 2}, "no cell holds the player start (code 3)"},
        {{1, 3}, {3, 2, 1}, "the stored field holds 3 codes, but a 2 x 3 grid needs 6"},
        {{65, 2},
         std::vector<int32_t>(130, 3),
         "the grid is 65 x 2 cells; at most 64 cells per side are supported, so that the board plays smoothly on a "
         "phone"},
        {{INT_MAX, INT_MAX},
         {3},
         "the grid is 2147483647 x 2147483647 cells; at most 64"
         " cells per side are supported, so that the board plays smoothly on a phone"},
        {{65536, 65536},
         {},
         "the grid is 65536 x 65536 cells; at most 64"
         " cells per side are supported, so that the board plays smoothly on a phone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        EXPECT_EQ(LevelSetting(c.size, c.codes).Validate(), c.reason);
        const LevelSetting loaded = Loaded(c.size, c.codes);
        // The size in the message is the raised one in both states: 1 x 3 is reported as 2 x 3
        // even before loading.
        EXPECT_EQ(loaded.Validate(), c.reason) << "the same before and after the rebuild";
        if (c.reason) {
            // A refused layout offers no start even if its codes contain a 3, as in the 1 x 3 and
            // 65 x 2 cases.
            EXPECT_EQ(loaded.GetPlayerGridPosition(), std::nullopt);
        }
    }
}

TEST(LevelSettingTest, AGridTooLargeToBuildIsNeverAllocated) {
    const LevelSetting huge = Loaded({INT_MAX, INT_MAX}, {3});
    EXPECT_EQ(huge.FieldSize(), (Engine::Int2{INT_MAX, INT_MAX}));
    // The size is still reported as stored, so a caller must not index the grid by FieldSize
    // without knowing that the grid was built.
    EXPECT_TRUE(huge.Field().empty());
    EXPECT_EQ(huge.GetPlayerGridPosition(), std::nullopt);

    // 64 is the largest side allowed, so this grid is built and fails only for lack of a player.
    const LevelSetting largest = Loaded({64, 64}, std::vector<int32_t>(64 * 64, 1));
    EXPECT_EQ(largest.Validate(), "no cell holds the player start (code 3)");
    EXPECT_EQ(largest.Field().size(), 64u);
}

TEST(LevelSettingTest, EditingACellRewritesTheStoredArrayAndEditingTheSizeRebuildsAsFloor) {
    LevelSetting layout = Loaded({2, 3}, {1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(LevelSettingEditor::SetCell(layout, {1, 2}, 3));
    EXPECT_EQ(layout.SerializedField(), (std::vector<int32_t>{1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(layout.GetPlayerGridPosition(), (Engine::Int2{1, 2}));
    // A cell outside the grid is refused with false: i may be 0 or 1 here, and j may not be
    // negative.
    EXPECT_FALSE(LevelSettingEditor::SetCell(layout, {2, 0}, 3));
    EXPECT_FALSE(LevelSettingEditor::SetCell(layout, {0, -1}, 3));

    // The height of 1 is raised to 2, so the grid needs eight codes while six are stored.
    LevelSettingEditor::SetFieldSize(layout, {4, 1});
    EXPECT_EQ(layout.FieldSize(), (Engine::Int2{4, 2}));
    EXPECT_EQ(layout.GetPlayerGridPosition(), std::nullopt) << "six stored codes do not fit 4 x 2: all floor";
    EXPECT_EQ(layout.SerializedField().size(), 6u) << "a new size alone leaves the stored array as it was";
    EXPECT_TRUE(LevelSettingEditor::SetCell(layout, {3, 1}, 3));
    // SetCell writes the whole working grid back, not just one code. Cell (3, 1) lands at 3 * 2 +
    // 1 = 7, and the earlier player code at index 5 is replaced by the floor that the resize put
    // there.
    EXPECT_EQ(layout.SerializedField(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(layout.Validate(), std::nullopt);
}

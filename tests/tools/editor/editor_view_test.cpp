/*
 * Checks how the editor places its board and panel on the screen and what the panel says. The
 * board tests set the screen size, build a view, show a grid and frame it in a region, then go
 * from world points through the view's camera to pixels and back to cells. The panel tests feed a
 * session to the panel, read its lines and board region, change the session or the screen size,
 * and show it again. Screen coordinates grow upwards, so a region starting at y 300 leaves the
 * bottom 300 pixels to the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/screen.h"
#include "settings/content_settings.h"
#include "tests/common/scene_fixture.h"
#include "tests/tools/editor/editor_test_files.h"
#include "tools/editor/editor_board_view.h"
#include "tools/editor/editor_look.h"
#include "tools/editor/editor_panel.h"
#include "tools/editor/editor_session.h"

namespace {

using Engine::Int2;
using Engine::Rect;
using Engine::Vec2;

class EditorViewTest : public Testing::SceneTest {};

// The grid is indexed column first, then row: in the picture "Pc." the cube is at (1, 0), and (1,
// 1) is the cell below it in the picture.
Settings::Levels::LevelSetting::Grid GridOf(const std::vector<std::string>& picture) {
    return Testing::LevelsFromPictures({picture}).LevelSettings()[0].Field();
}

TEST_F(EditorViewTest, EveryCellIsPickedWhereItIsDrawn) {
    struct Case {
        const char* name;
        Int2 screen;
        Rect region;
        std::vector<std::string> picture;
    };
    // The regions are in pixels as x, y, width, height. In portrait 300 + 660 = 960 reaches the
    // top of the screen; in landscape 512 + 768 = 1280 reaches its right edge.
    const std::vector<Case> cases = {
        {"portrait, board above the panel", {540, 960}, {0, 300, 540, 660}, {"P.c ", "c  .", ". .c", "cc.c", " ..c"}},
        {"landscape, board right of the panel", {1280, 720}, {512, 0, 768, 720}, {"Pc", "c.", " c"}},
        {"wide and flat", {540, 960}, {0, 300, 540, 660}, {"P.c.c.c.c.c.c.c.c.c", ".c.c.c.c.c.c.c.c.c."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Screen::SetSize(c.screen.x, c.screen.y);
        Tools::EditorBoardView view(*scene, Tools::EditorLook::Neutral());
        const auto grid = GridOf(c.picture);
        view.Show(grid);
        view.Frame(c.region);
        // Covers the whole grid, blanks of the picture included, so a cell without a tile has to
        // be pickable too.
        for (int32_t i = 0; i < static_cast<int32_t>(grid.size()); ++i) {
            for (int32_t j = 0; j < static_cast<int32_t>(grid[i].size()); ++j) {
                // A round trip: the top of the cell is projected to a pixel, and picking at that
                // pixel must give the same cell back, even where a taller block stands nearby.
                const Engine::Vec3 point = view.Camera().WorldToScreenPoint(view.CellTop({i, j}));
                EXPECT_TRUE(c.region.Contains(Vec2(point))) << "cell " << i << ", " << j << " is on screen";
                const auto picked = view.CellAt(Vec2(point));
                // An assertion and not an expectation, because the next line dereferences the
                // result.
                ASSERT_TRUE(picked) << "cell " << i << ", " << j;
                EXPECT_EQ(*picked, (Int2{i, j}));
            }
        }
        EXPECT_FALSE(view.CellAt(c.region.Min() + Vec2(2))) << "the region's corner is background";
        EXPECT_FALSE(view.CellAt(c.region.Max() - Vec2(2)));
    }
}

TEST_F(EditorViewTest, AClickOnABlocksFrontFacePicksItsCell) {
    // The front face of the cube on (1, 0) shows over the tile of (1, 1) in front of it.
    Engine::Screen::SetSize(540, 960);
    Tools::EditorBoardView view(*scene, Tools::EditorLook::Neutral());
    view.Show(GridOf({"Pc.", "...", "..."}));
    view.Frame({0, 300, 540, 660});
    const Engine::Vec3 top = view.CellTop({1, 0});
    // Half the block's height and 0.33 of a cell towards the viewer, which is the side of smaller
    // z. Picking by the ground plane alone would take this pixel for the cell in front.
    const Engine::Vec3 frontFace(top.x, top.y * 0.5f, top.z - 0.33f);
    EXPECT_EQ(view.CellAt(Vec2(view.Camera().WorldToScreenPoint(frontFace))), (Int2{1, 0}));
    // Cells are one world unit apart and rows run towards smaller z, so z - 1 at height 0 is the
    // tile of (1, 1).
    const Engine::Vec3 tileInFront(top.x, 0, top.z - 1);
    EXPECT_EQ(view.CellAt(Vec2(view.Camera().WorldToScreenPoint(tileInFront))), (Int2{1, 1}));
}

TEST_F(EditorViewTest, TheBoardFillsItsRegionCentred) {
    Engine::Screen::SetSize(540, 960);
    Tools::EditorBoardView view(*scene, Tools::EditorLook::Neutral());
    view.Show(GridOf({"P...", "....", "...."}));
    const Rect region{0, 300, 540, 660};
    view.Frame(region);
    // Corners of the board's top: the near row is the widest on screen.
    const Vec2 farLeft(view.Camera().WorldToScreenPoint({-2, 0, 1.5f}));
    // The 4 x 3 board is centred on the origin with cells of one unit, so its corners lie at x =
    // -2 and 2 and z = -1.5 and 1.5.
    const Vec2 nearLeft(view.Camera().WorldToScreenPoint({-2, 0, -1.5f}));
    const Vec2 nearRight(view.Camera().WorldToScreenPoint({2, 0, -1.5f}));
    // With a region 540 wide, the near edge must span more than 405 and less than 540 pixels.
    EXPECT_GT(nearRight.x - nearLeft.x, region.width * 0.75f) << "a wide board fills the width";
    EXPECT_LT(nearRight.x - nearLeft.x, region.width);
    EXPECT_NEAR((nearLeft.x + nearRight.x) * 0.5f, region.Center().x, 1.0f);
    EXPECT_GT(farLeft.y, nearLeft.y) << "row 0 is the far row, at the top";
    EXPECT_GT(nearLeft.y, region.y);
    EXPECT_LT(farLeft.y, region.y + region.height);
}

class EditorPanelTest : public Testing::SceneTest {};

TEST_F(EditorPanelTest, ShowsTheLevelItsVerdictAndTheShortcuts) {
    Engine::Screen::SetSize(540, 960);
    Tools::EditorDocument document("/some/where/levels.json",
                                   Testing::LevelsFromPictures({{"c..", "...", "..P"}, {"P.", ".."}}), true);
    Tools::EditorSession session(std::move(document), {"levels.json: level 2: a warning"});
    Tools::EditorPanel panel(*scene);
    panel.Show(session);
    auto texts = panel.Texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "levels.json\nlevel 1 / 2    size 3 x 3");
    EXPECT_EQ(texts[1], "valid");
    EXPECT_EQ(texts[2], "min swipes 2, solution UL");
    EXPECT_EQ(texts[3], "");
    EXPECT_EQ(texts[4], "levels.json: level 2: a warning");
    EXPECT_NE(texts[5].find("S save"), std::string::npos);
    const Rect board = panel.BoardRegion();
    EXPECT_EQ(board.width, 540);
    EXPECT_GT(board.y, 150) << "the panel below the board has room for its lines";
    EXPECT_GT(board.height, 500) << "the board keeps most of the screen";

    // The change takes away the level's only start, which turns the verdict to invalid and leaves
    // the solution line empty further down.
    session.ClickCell({2, 2});  // the start becomes a hole
    // Goes to level 2 and back, so the checks below also show that the edit and its unsaved mark
    // survive a change of level.
    session.HandleKey(Tools::EditorKey::PageDown);
    session.HandleKey(Tools::EditorKey::PageUp);
    panel.Show(session);
    texts = panel.Texts();
    EXPECT_EQ(texts[0], "levels.json  (unsaved)\nlevel 1 / 2    size 3 x 3");
    EXPECT_EQ(texts[1], "invalid: no cell holds the player start (code 3)");
    EXPECT_EQ(texts[2], "");

    Engine::Screen::SetSize(1280, 720);
    // The layout is read after another Show, which is where the panel gets to see the new screen
    // size.
    panel.Show(session);
    EXPECT_EQ(panel.BoardRegion().y, 0);
    EXPECT_EQ(panel.BoardRegion().height, 720);
    EXPECT_GT(panel.BoardRegion().x, 300) << "in landscape the panel runs down the left";
}

}  // namespace

namespace {

// The editor draws the board with the game's content: the blocks as tall as the content makes
// the player and the cubes (in cells), in their materials' colours.
TEST_F(EditorViewTest, TheBoardIsDrawnWithTheContentsSizesAndColours) {
    const auto content = Settings::ContentSettings::Load(EDGEFALL_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << content.Error();
    const Settings::GameSettingsAggregator& s = *content.Value().settings;
    // The content gives sizes in its own units while the view works in cells, so the expected
    // heights below are divided by the size of one field part.
    const float cell = s.FieldSettings()->FieldPartSize();
    const Tools::EditorLook look = Tools::EditorLook::FromContent(content.Value());
    EXPECT_EQ(look.cube, content.Value().materials.at(s.CubeSettings()->CubeMaterial())->Color());
    EXPECT_EQ(look.player, content.Value().materials.at(s.PlayerSettings()->PlayerMaterial())->Color());
    EXPECT_EQ(look.tile, s.FieldSettings()->FieldColor());

    Engine::Screen::SetSize(540, 960);
    Tools::EditorBoardView view(*scene, look);
    view.Show(GridOf({"Pc", ".."}));
    EXPECT_NEAR(view.CellTop({0, 0}).y, s.PlayerSettings()->PlayerSize() / cell, 1e-5f);
    EXPECT_NEAR(view.CellTop({1, 0}).y, s.CubeSettings()->CubeSize() / cell, 1e-5f);
}

}  // namespace

// The playing screen on every shape of view: the board with everything on it inside the view and
// clear of the top band, the controls thumb-sized and apart, the level numbers in their badges.

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/screen_geometry.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "game/level_map_flow.h"
#include "game/play_comforts.h"
#include "tests/common/game_test.h"
#include "ui/level_bar.h"
#include "ui/level_map.h"
#include "ui/play_controls.h"
#include "ui/settings_panel.h"

namespace Testing {
namespace {

using Engine::Rect;

// One kind of display. Everything here stays in points until ShowOn multiplies it by
// pixelsPerPoint, so 390x844 at 3 becomes a screen of 1170x2532 pixels.
struct Shape {
    const char* name;
    float width;  // in points (CSS pixels, window units)
    float height;
    float pixelsPerPoint;
    float pointsPerInch;      // 160 on phones and tablets, 96 on desktops
    // Ordered left, top, right, bottom: {0, 47, 0, 34} is a notch above and a strip below. Shapes
    // that leave it out have no insets.
    Engine::Insets insets{};  // in points
};

// The comparisons are strict, so rectangles that only share an edge do not meet.
bool Meet(const Rect& a, const Rect& b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

// The larger of the two axis gaps, and 0 when the rectangles touch or overlap. Set 3 apart across
// and 4 apart in height they give 4, not the diagonal 5, so the result never overstates the
// distance.
float Gap(const Rect& a, const Rect& b) {
    const float dx = std::max({a.x - b.Max().x, b.x - a.Max().x, 0.0f});
    const float dy = std::max({a.y - b.Max().y, b.y - a.Max().y, 0.0f});
    return std::max(dx, dy);
}

class ScreenLayoutTest : public GameTest {
protected:
    // Sets the screen to the shape and lets the game lay out and frame for it.
    App::ScreenGeometry ShowOn(const Shape& shape) {
        const float r = shape.pixelsPerPoint;
        Engine::Screen::SetSize(static_cast<int32_t>(shape.width * r), static_cast<int32_t>(shape.height * r));
        // Dots per inch grow with the pixel density: 160 points per inch at 3 pixels each is 480.
        Engine::Screen::SetDpi(shape.pointsPerInch * r);
        Engine::Screen::SetPixelsPerPoint(r);
        const Engine::Insets in = shape.insets;
        Engine::Screen::SetSafeInsets({in.left * r, in.top * r, in.right * r, in.bottom * r});
        // Only the first call starts the game, after the screen is set. Later calls resize the
        // running game, so a test that loops over shapes also checks that the layout follows a
        // change.
        if (!game) Start();
        // An EXPECT because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(RunUntil([this] { return AtRest(); }));
        Frames(60);  // the bar widens in
        return App::ScreenGeometry::Measure(*game);
    }
};

TEST_F(ScreenLayoutTest, TheBoardFitsBelowTheBandOnEveryShapeAndTheControlsAreThumbSized) {
    const Shape shapes[] = {
        {"9:21 phone", 360, 840, 3, 160},
        {"phone 390x844", 390, 844, 3, 160},
        {"phone 390x844 with a notch", 390, 844, 3, 160, {0, 47, 0, 34}},
        {"small phone 320x568", 320, 568, 2, 160},
        {"small phone landscape", 568, 320, 2, 160},
        {"phone landscape", 844, 390, 3, 160},
        {"phone landscape with a notch", 844, 390, 3, 160, {47, 0, 47, 21}},
        {"9:16", 405, 720, 2, 160},
        {"tablet 3:4", 768, 1024, 2, 160},
        {"tablet 4:3", 1024, 768, 2, 160},
        {"square", 800, 800, 1, 96},
        {"desktop 16:10", 1280, 800, 1, 96},
        {"desktop 16:9", 1920, 1080, 1, 96},
        {"ultra-wide 21:9", 2560, 1080, 1, 96},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const App::ScreenGeometry g = ShowOn(shape);
        const float r = shape.pixelsPerPoint;
        const Engine::Insets in{shape.insets.left * r, shape.insets.top * r, shape.insets.right * r,
                                shape.insets.bottom * r};
        const Rect safe{in.left, in.bottom, g.view.x - in.left - in.right, g.view.y - in.top - in.bottom};
        ASSERT_TRUE(g.board && g.bar);
        const Rect board = *g.board;
        EXPECT_TRUE(board.x >= safe.x && board.Max().x <= safe.Max().x && board.y >= safe.y &&
                    board.Max().y <= safe.Max().y)
            << "board " << board.x << " " << board.y << " " << board.Max().x << " " << board.Max().y;
        EXPECT_NEAR(board.Center().x, safe.Center().x, 1) << "centred across";
        EXPECT_FALSE(Meet(board, *g.bar));
        EXPECT_LE(g.bar->Max().y, safe.Max().y) << "the bar clears the notch";
        ASSERT_EQ(4u, g.buttons.size());
        for (size_t i = 0; i < g.buttons.size(); ++i) {
            const Rect& button = g.buttons[i];
            EXPECT_FALSE(Meet(board, button));
            EXPECT_GE(std::min(button.width, button.height) / r, 44) << "button " << i;
            EXPECT_GE(std::min(button.width, button.height) / (shape.pointsPerInch * r), 0.299f) << "button " << i;
            EXPECT_GE(Gap(button, *g.bar) / r, 8) << "button " << i << " and the bar";
            EXPECT_LE(button.Max().y, safe.Max().y);
            EXPECT_GE(button.x, safe.x);
            EXPECT_LE(button.Max().x, safe.Max().x);
            for (size_t j = i + 1; j < g.buttons.size(); ++j)
                EXPECT_GE(Gap(button, g.buttons[j]) / r, 8) << i << ", " << j;
        }
    }
}

// The smallest side of what a player taps, and the smallest line of text shown, in points.
struct Smallest {
    float target = 1e9f;
    float label = 1e9f;
};

class ThumbSizeTest : public ScreenLayoutTest {
protected:
    // Everything the player can tap on the screen as it stands, and every text shown.
    void Measure(Smallest& smallest, float pixelsPerPoint, const char* screen) {
        SCOPED_TRACE(screen);
        Frames(30);
        const App::ScreenGeometry g = App::ScreenGeometry::Measure(*game);
        std::vector<Engine::Rect> targets = g.buttons;
        for (const auto& [level, tile] : g.mapTiles) targets.push_back(tile);
        if (g.badge && !game->Comforts().PanelOpen()) targets.push_back(*g.badge);
        for (const Engine::Rect& target : targets) {
            const float side = std::min(target.width, target.height) / pixelsPerPoint;
            smallest.target = std::min(smallest.target, side);
            EXPECT_GE(side, 44) << "a target at " << target.x << ", " << target.y;
        }
        for (const Engine::Text* text : game->Interface().GetSceneObject().GetComponentsInChildren<Engine::Text>()) {
            if (!text->GetSceneObject().ActiveInHierarchy() || !text->Enabled() || text->GetText().empty()) continue;
            // A line's height; the font's letters stand in about 0.8 of it.
            const float line =
                static_cast<float>(text->FontSize()) * text->GetTransform().LossyScale().y / pixelsPerPoint;
            smallest.label = std::min(smallest.label, line);
            EXPECT_GE(line * 0.8f, 11) << "\"" << text->GetText() << "\"";
        }
    }
};

TEST_F(ThumbSizeTest, EveryBadgeButtonRowTileAndLabelIsThumbSizedOnEveryShapeInBothOrientations) {
    const Shape shapes[] = {
        {"small phone 320x568", 320, 568, 2, 160}, {"small phone landscape", 568, 320, 2, 160},
        {"phone 390x844", 390, 844, 3, 160},       {"phone landscape", 844, 390, 3, 160},
        {"phone 360x780", 360, 780, 2.75f, 160},   {"phone 780x360", 780, 360, 2.75f, 160},
        {"tablet 3:4", 768, 1024, 2, 160},         {"tablet 4:3", 1024, 768, 2, 160},
        {"desktop 16:9", 1920, 1080, 1, 96},
    };
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 8);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ShowOn(shape);
        Smallest smallest;
        Measure(smallest, shape.pixelsPerPoint, "playing");
        game->Comforts().OpenSettings();
        ASSERT_TRUE(game->Comforts().SettingsOpen());
        Measure(smallest, shape.pixelsPerPoint, "settings");
        UI::SettingsPanel& panel = *game->Comforts().settingsPanel;
        Tap(*panel.resetButton);
        ASSERT_TRUE(panel.AskingToConfirm());
        Measure(smallest, shape.pixelsPerPoint, "settings asking to confirm the reset");
        Tap(*panel.cancelResetButton);
        panel.Close();
        Frames(10);
        ASSERT_TRUE(game->MapFlow().Open());
        Measure(smallest, shape.pixelsPerPoint, "level map");
        game->MapFlow().levelMap->Close();
        Frames(10);
        std::printf("%-24s smallest target %.1f pt, smallest line %.1f pt\n", shape.name, smallest.target,
                    smallest.label);
    }
}

// The stakes under the bar while playing, the result line on the completion card (at its full
// size, as it holds) and the dead end's sign are lines of at least 14 points that fit the view.
TEST_F(ThumbSizeTest, TheStakesTheCompletionsResultAndTheDeadEndSignReadOnEveryShape) {
    const Shape shapes[] = {
        {"small phone 320x568", 320, 568, 2, 160}, {"small phone landscape", 568, 320, 2, 160},
        {"phone 390x844", 390, 844, 3, 160},       {"phone landscape", 844, 390, 3, 160},
        {"phone 360x780", 360, 780, 2.75f, 160},   {"phone 780x360", 780, 360, 2.75f, 160},
        {"tablet 4:3", 1024, 768, 2, 160},         {"desktop 16:9", 1920, 1080, 1, 96},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const App::ScreenGeometry g = ShowOn(shape);
        const float r = shape.pixelsPerPoint;
        const UI::PlayControls& controls = *game->Comforts().playControls;
        const Engine::Text& stakes = *controls.stakesText;
        ASSERT_TRUE(stakes.GetSceneObject().ActiveInHierarchy());
        // Laid out to 14 exactly where that is the floor, give or take the float's rounding.
        EXPECT_GE(static_cast<float>(stakes.FontSize()) * stakes.GetTransform().LossyScale().y / r, 13.999f);
        const Rect stakesRect = stakes.GetSceneObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        ASSERT_TRUE(g.board);
        EXPECT_FALSE(Meet(stakesRect, *g.board)) << "clear of the board";

        const Engine::Transform& holder = *game->Interface().levelCompleteCard->GetTransform().Parent();
        const Engine::Text& result = *controls.resultText;
        EXPECT_GE(static_cast<float>(result.FontSize()) * holder.LossyScale().y / r, 13.999f) << "the result line";
        const Rect card = holder.GetSceneObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(card.x >= 0 && card.y >= 0 && card.Max().x <= g.view.x && card.Max().y <= g.view.y)
            << "the card fits the view";

        // The dead end's sign, shown as a dead end shows it.
        Engine::SceneObject& sign = controls.deadEndSign->GetSceneObject();
        sign.SetActive(true);
        Frame();
        for (const Engine::Text* line : sign.GetComponentsInChildren<Engine::Text>()) {
            EXPECT_GE(static_cast<float>(line->FontSize()) * line->GetTransform().LossyScale().y / r, 13.999f)
                << line->GetText();
            const Rect box = line->GetSceneObject().GetComponent<Engine::RectTransform>()->ScreenRect();
            EXPECT_TRUE(box.x >= 0 && box.Max().x <= g.view.x) << line->GetText() << " fits across";
        }
        sign.SetActive(false);
    }
}

// The interface draws its nodes in order: the dead end's veil comes before the top band, so that
// it dims the board while the level bar, the stakes and the corner controls stay bright over it.
TEST_F(ScreenLayoutTest, TheDeadEndsVeilLiesUnderTheTopBand) {
    ShowOn({"phone 390x844", 390, 844, 3, 160});
    const Engine::Transform& root = game->Interface().GetTransform();
    const auto order = [&root](const Engine::Component& part) {
        const Engine::Transform* node = &part.GetTransform();
        while (node->Parent() != &root) node = node->Parent();
        const auto& children = root.Children();
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    const UI::PlayControls& controls = *game->Comforts().playControls;
    const auto veil = order(*controls.deadEndSign);
    EXPECT_LT(veil, order(*game->Interface().levelBar)) << "the level bar";
    for (const UI::Button* button : {controls.restartButton.Get(), controls.undoButton.Get(), controls.hintButton.Get(),
                                     controls.settingsButton.Get()}) {
        EXPECT_LT(veil, order(*button)) << button->GetSceneObject().Name();
    }
    EXPECT_LT(veil, order(*controls.stakesText)) << "the stakes";
}

TEST_F(ScreenLayoutTest, FiveDigitLevelNumbersShrinkToFitTheirBadges) {
    // Stored before ShowOn, which starts the game.
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 99999);
    ShowOn({"small phone 320x568", 320, 568, 2, 160});
    const UI::LevelBar& bar = *game->Interface().levelBar.Get();
    // The next level's number has six digits, the harder case: at font size 24 it needs a badge of
    // at least 0.7 * 6 * 24 = 100.8.
    for (const Engine::Text* text : {bar.prevLevelText.Get(), bar.nextLevelText.Get()}) {
        SCOPED_TRACE(text->GetText());
        const float badge = text->GetSceneObject().GetComponent<Engine::RectTransform>()->Size().x;
        // The game's bold digits are at most 0.7 of the font size wide.
        EXPECT_LE(0.7f * static_cast<float>(text->GetText().size() * text->FontSize()), badge);
        EXPECT_GE(text->FontSize(), 24) << "still readable";
    }
    EXPECT_EQ("100000", bar.nextLevelText.Get()->GetText());
}

TEST_F(ScreenLayoutTest, StateMembersAreInPointsFromTheTopLeft) {
    App::ScreenGeometry g;
    g.view = {600, 1000};
    g.board = Rect{30, 100, 540, 400};
    g.buttons = {Rect{0, 900, 100, 100}};
    // A label's quotes and line breaks are escaped.
    g.buttonLabels = {"Say \"on\"\nnow"};
    g.mapTiles = {{7, Rect{200, 800, 100, 100}}};
    EXPECT_EQ(
        "\"view\":[300.0,500.0],\"board\":[15.0,250.0,285.0,450.0],\"bar\":null,\"buttons\":[[0.0,0.0,50.0,50.0]],"
        "\"buttonLabels\":[\"Say \\\"on\\\"\\nnow\"],\"badge\":null,\"mapTiles\":[[7,100.0,50.0,150.0,100.0]]",
        g.JsonMembers(2));
}

}  // namespace
}  // namespace Testing

// Framing the board for the part of the view that is free for it, on every shipped level: the
// camera controller's framing stands wherever it shows the board's chapter box whole, clear of the
// top band and inside the safe insets, the designer's camera offset included; elsewhere it is
// fitted and centred, and the offset still moves the camera as it does in the controller's
// framing. Every level of a chapter shows its tiles at one size, every board fits, and a level
// past the chapters frames its own board.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/board_extent.h"
#include "app/board_framing.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "settings/chapters.h"
#include "tests/common/game_test.h"

namespace Testing {
namespace {

using Engine::Rect;
using Engine::Vec3;

struct Shape {
    const char* name;
    int32_t width;  // in points
    int32_t height;
    float pixelsPerPoint;
};

// Where one level's camera ended, and what the controller's framing alone shows.
struct Placement {
    int32_t level = 0;
    Vec3 framed{0};  // the controller's position, offset included
    Vec3 placed{0};
    bool clearAsFramed = false;   // the board whole inside the clear part from `framed`
    bool clearUnshifted = false;  // the same from `framed` less the offset
    std::optional<Rect> shown;    // the board's chapter box as placed
    bool boardFits = false;       // the board and what stands on it inside the clear part, as placed
    float scale = 0;              // pixels per world unit across the view at the board's centre
    size_t chapter = 0;
};

bool Inside(const std::optional<Rect>& inner, const Rect& outer) {
    constexpr float slack = 0.25f;
    return inner && inner->x >= outer.x - slack && inner->y >= outer.y - slack &&
           inner->Max().x <= outer.Max().x + slack && inner->Max().y <= outer.Max().y + slack;
}

void ExpectNear(Vec3 expected, Vec3 actual, float eps) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

class BoardFramingTest : public GameTest {
protected:
    // Plays every shipped level on the shape with the offset in the camera settings.
    std::vector<Placement> PlaceEveryLevel(const Shape& shape, Vec3 offset) {
        game.reset();
        const fs::path content = dir / ("content-" + std::to_string(++copies));
        fs::copy(ShippedContent(), content, fs::copy_options::recursive);
        EditJson(content / "settings" / "camera_settings.json", [&](nlohmann::json& j) {
            j["cameraTargetOffset"] = {{"x", offset.x}, {"y", offset.y}, {"z", offset.z}};
        });
        const float r = shape.pixelsPerPoint;
        Engine::Screen::SetSize(static_cast<int32_t>(static_cast<float>(shape.width) * r),
                                static_cast<int32_t>(static_cast<float>(shape.height) * r));
        Engine::Screen::SetPixelsPerPoint(r);
        Engine::Screen::SetDpi(160 * r);
        StartPlaying({}, content);
        // Every shipped level open to replay.
        const auto last =
            static_cast<int32_t>(Manager().gameSettingsAggregator->LevelsSettings()->LevelSettings().size());
        Engine::PrefsStore::Current().SetInt("CurrentLevel", last + 1);
        EXPECT_TRUE(RunUntil([this] { return AtRest(); }));
        Frames(60);  // the bar widens in

        Engine::Transform& camera = game->Camera().GetTransform();
        const App::BoardFraming& framing = *game->Camera().GetSceneObject().GetComponent<App::BoardFraming>();
        const auto settings = Manager().gameSettingsAggregator->CameraSettings();
        const Settings::Chapters& chapters = *game->Content().chapters;
        std::vector<Placement> placements;
        for (int32_t level = 1; level <= last; ++level) {
            EXPECT_TRUE(Manager().ReplayLevel(level));
            EXPECT_TRUE(RunUntil([this] { return AtRest(); }));
            Frame();
            Placement p;
            p.level = level;
            p.placed = camera.Position();
            const Engine::Box3 board = framing.ShownBox();
            p.shown = App::ProjectedRect(game->Camera(), board);
            p.boardFits =
                Inside(App::ProjectedRect(game->Camera(), App::BoardBox(*Manager().Level())), framing.ClearRect());
            const Vec3 centre = Manager().Level()->Field().Bounds().center;
            p.scale = game->Camera().WorldToScreenPoint(centre + Vec3(1, 0, 0)).x -
                      game->Camera().WorldToScreenPoint(centre).x;
            p.chapter = chapters.IndexOf(level);
            // The controller frames again at once when its settings report a change.
            settings->OnValueChanged();
            p.framed = camera.Position();
            p.clearAsFramed = Inside(App::ProjectedRect(game->Camera(), board), framing.ClearRect());
            camera.SetPosition(p.framed - offset);
            p.clearUnshifted = Inside(App::ProjectedRect(game->Camera(), board), framing.ClearRect());
            camera.SetPosition(p.placed);
            placements.push_back(p);
        }
        return placements;
    }

    int copies = 0;
};

TEST_F(BoardFramingTest, TheControllersFramingStandsWhereItShowsTheBoardClearAndTheOffsetAlwaysMovesIt) {
    const Shape shapes[] = {
        {"9:21", 360, 840, 3},    {"9:19.5", 390, 844, 3}, {"9:16", 405, 720, 2},
        {"320x568", 320, 568, 2}, {"3:4", 768, 1024, 2},
    };
    const Vec3 offsets[] = {{1, 0, 0}, {-0.5f, 1, -1.5f}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<Placement> plain = PlaceEveryLevel(shape, Vec3(0));
        const App::BoardFraming& framing = *game->Camera().GetSceneObject().GetComponent<App::BoardFraming>();
        int adapted = 0;
        for (const Placement& p : plain) {
            SCOPED_TRACE("level " + std::to_string(p.level));
            if (p.clearAsFramed) {
                EXPECT_EQ(p.framed, p.placed) << "the controller's framing is left exactly as it is";
                continue;
            }
            ++adapted;
            ASSERT_TRUE(p.shown);
            EXPECT_TRUE(Inside(p.shown, framing.FreeRect())) << "fitted inside the margin";
            EXPECT_NEAR(p.shown->Center().x, framing.FreeRect().Center().x, 1);
            EXPECT_NEAR(p.shown->Center().y, framing.FreeRect().Center().y, 1);
        }
        // A board framed by its width reaches the sides: on a tall phone that is a board shown whole.
        if (shape.height * 2 > shape.width * 4) {
            EXPECT_EQ(adapted, 0);
        }

        for (const Vec3 offset : offsets) {
            SCOPED_TRACE("offset " + std::to_string(offset.x) + ", " + std::to_string(offset.y) + ", " +
                         std::to_string(offset.z));
            const std::vector<Placement> shifted = PlaceEveryLevel(shape, offset);
            ASSERT_EQ(shifted.size(), plain.size());
            for (size_t i = 0; i < shifted.size(); ++i) {
                const Placement& p = shifted[i];
                SCOPED_TRACE("level " + std::to_string(p.level));
                ExpectNear(plain[i].framed + offset, p.framed, 1e-4f);
                EXPECT_EQ(p.clearUnshifted, plain[i].clearAsFramed);
                if (p.clearAsFramed || p.clearUnshifted) {
                    EXPECT_EQ(p.framed, p.placed) << "the controller's framing, offset and all";
                } else {
                    ExpectNear(plain[i].placed + offset, p.placed, 1e-3f);
                }
            }
        }
    }
}

TEST_F(BoardFramingTest, EveryLevelOfAChapterSharesItsScaleAndEveryBoardFits) {
    const Shape shapes[] = {
        {"390x844", 390, 844, 3},   {"844x390", 844, 390, 3},   {"320x568", 320, 568, 2},     {"568x320", 568, 320, 2},
        {"768x1024", 768, 1024, 2}, {"1024x768", 1024, 768, 2}, {"1920x1080", 1920, 1080, 1},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<Placement> placements = PlaceEveryLevel(shape, Vec3(0));
        for (size_t i = 0; i < placements.size(); ++i) {
            const Placement& p = placements[i];
            SCOPED_TRACE("level " + std::to_string(p.level));
            EXPECT_TRUE(p.boardFits);
            if (i == 0 || placements[i - 1].chapter != p.chapter) continue;
            EXPECT_NEAR(p.scale, placements[i - 1].scale, p.scale * 1e-3f) << "the same size as the level before";
        }
    }
}

TEST_F(BoardFramingTest, ALevelPastTheChaptersFramesItsOwnBoard) {
    // One chapter of levels 1-3 (3 x 3, 3 x 3 and 5 x 3 boards); level 4's 3 x 3 board lies past it.
    // Level 1 after level 4: the controller frames level 1's own board exactly where level 4 left
    // the camera, so only the new board tells that it is to be framed again, as its chapter.
    const fs::path content = CopyContent();
    EditJson(content / "settings" / "chapters.json", [](nlohmann::json& j) {
        j["chapters"] = {j["chapters"][0]};
        j["chapters"][0]["levels"] = 3;
    });
    Engine::PrefsStore::Current().SetInt("CurrentLevel", 5);
    StartPlaying({}, content);
    const App::BoardFraming& framing = *game->Camera().GetSceneObject().GetComponent<App::BoardFraming>();
    const float cell = Manager().Level()->Field().FieldPartSize();
    const struct {
        int32_t level;
        float across;  // in cells
    } cases[] = {{4, 3}, {1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_TRUE(Manager().ReplayLevel(c.level));
        ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
        Frame();
        ASSERT_EQ(Manager().Level()->Field().GridSize(), (Engine::Int2{3, 3}));
        EXPECT_NEAR(framing.ShownBox().size.x, c.across * cell, 0.01f);
    }
}

}  // namespace
}  // namespace Testing

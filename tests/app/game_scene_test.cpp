// The scene assembly: what it builds from the shipped content, the clear load errors for names
// that do not resolve or files that are broken, the analytics key check, and framing the board
// again when the view's aspect ratio changes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/log_capture.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "tests/common/game_test.h"
#include "ui/level_bar.h"
#include "utilities/particles_container.h"

namespace Testing {
namespace {

// Loads the game from the shipped content or from an edited copy, and checks either the scene that
// results or the exact error that stops the load. The error tests follow one pattern: copy the
// content, break it, call GameScene::Load, then expect null and a message that names the file.
// Those on the analytics key also search the log and the errors for pieces of the key. The last
// test changes the screen's size while the game runs and follows the camera.
class GameSceneTest : public GameTest {};

TEST_F(GameSceneTest, TheShippedContentBuildsTheWholeSceneWiredAsDesigned) {
    // Opened before Start, so warnings given while the content loads count as well.
    Engine::LogCapture log;
    Game::GameManager& manager = Start();
    EXPECT_EQ(manager.gameCamera.Get(), game->Camera().GetSceneObject().GetComponent<Game::CameraController>());
    EXPECT_EQ(manager.inputManager.Get(), &game->Input());
    EXPECT_EQ(manager.uiManager.Get(), &game->Interface());
    ASSERT_TRUE(game->Interface().levelBar);
    EXPECT_TRUE(game->Interface().levelBar->segmentTemplate);
    ASSERT_TRUE(game->Interface().levelCompleteText);
    EXPECT_EQ(game->Interface().levelCompleteText->GetText(), "Level complete!");
    EXPECT_FALSE(game->Interface().levelCompleteText->GetSceneObject().ActiveInHierarchy());
    ASSERT_TRUE(game->Interface().levelCompleteCard);
    EXPECT_EQ(game->Interface().levelCompleteText->GetTransform().Parent(),
              &game->Interface().levelCompleteCard->GetTransform())
        << "the completion text stands on its card";
    ASSERT_TRUE(game->Interface().levelCompleteParticles);
    EXPECT_EQ(game->Interface().levelCompleteParticles->GetTransform().Parent(), &game->Camera().GetTransform())
        << "the confetti bursts in front of the camera";

    // The pieces exist only once the level is built, on the second frame.
    Frames(2);
    ASSERT_NE(manager.Level(), nullptr);
    // Pieces are made of the named materials.
    const Game::LevelController& level = *manager.Level();
    EXPECT_EQ(level.PlayerBlock().Renderer()->SharedMaterial()->Name(), "PlayerMaterial");
    EXPECT_EQ(level.Cubes().front()->Renderer()->SharedMaterial()->Name(), "CubeMaterial");
    // The streamed message is evaluated only when the expectation fails. At least one entry exists
    // then, so front() is never asked of an empty log.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning) + log.Count(Engine::LogSeverity::Error), 0u)
        << log.Entries().front().message;
}

// One edit that breaks the content: the file's path inside the content folder, a top-level key,
// the value put there, and the whole error expected.
struct BrokenContent {
    const char* file;
    const char* key;
    nlohmann::json value;
    const char* error;
};

TEST_F(GameSceneTest, NamesThatDoNotResolveAreLoadErrorsNamingTheFileAndKey) {
    // Names must match to the letter: "PlayerMaterial " with a space at its end does not find
    // PlayerMaterial. The errors give the path inside the content folder, without the folder
    // itself.
    const std::vector<BrokenContent> cases = {
        {"settings/field_settings.json", "fieldPartPrefab", "Tile",
         "settings/field_settings.json: fieldPartPrefab: no floor tile template is called \"Tile\""},
        {"settings/field_settings.json", "fieldMaterial", "Marble",
         "settings/field_settings.json: fieldMaterial: no material is called \"Marble\" in settings/materials.json"},
        {"settings/player_settings.json", "playerPrefab", "Cube",
         "settings/player_settings.json: playerPrefab: no player block template is called \"Cube\""},
        {"settings/cube_settings.json", "cubePrefab", "",
         "settings/cube_settings.json: cubePrefab: no cube template is called \"\""},
        {"settings/cube_settings.json", "cubeMaterial", "PlayerMaterial ",
         "settings/cube_settings.json: cubeMaterial: no material is called \"PlayerMaterial \" in "
         "settings/materials.json"},
        {"settings/level_bar_settings.json", "levelBarSegmentPrefab", "Inner Fill",
         "settings/level_bar_settings.json: levelBarSegmentPrefab: no level bar segment template is called \"Inner "
         "Fill\""},
        {"settings/game_settings_aggregator.json", "uiSettings", "",
         "settings/game_settings_aggregator.json: uiSettings: no UI settings are named"},
    };
    for (const BrokenContent& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case starts from a fresh copy. Otherwise an earlier edit would still be there and
        // its error could be reported in place of the one expected.
        fs::remove_all(dir / "content");
        const fs::path content = CopyContent();
        EditJson(content / c.file, [&c](nlohmann::json& j) { j[c.key] = c.value; });
        Engine::LogCapture log;
        std::string error;
        EXPECT_EQ(App::GameScene::Load(content, {}, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(GameSceneTest, BrokenSceneFilesAreLoadErrorsNamingTheFileAndPlace) {
    const fs::path content = CopyContent();
    Engine::LogCapture log;
    std::string error;

    EditJson(content / "settings/materials.json", [](nlohmann::json& j) { j["CubeMaterial"]["shader"] = "Glass"; });
    EXPECT_EQ(App::GameScene::Load(content, {}, error), nullptr);
    EXPECT_EQ(error, (content / "settings/materials.json").string() +
                         ": /CubeMaterial/shader: must be \"Lit\" or \"Unlit\", not \"Glass\"");

    // The unknown shader is still in this copy, so the load now has two faults. The error expected
    // here also shows that the missing scene settings are reported before the materials.
    fs::remove(content / "settings/scene_settings.json");
    EXPECT_EQ(App::GameScene::Load(content, {}, error), nullptr);
    // rfind with position 0 tests how the message starts; whatever follows "cannot be read" is
    // left open.
    EXPECT_EQ(error.rfind((content / "settings/scene_settings.json").string() + ": cannot be read", 0), 0u) << error;

    // Uses the shipped content because the copy is broken by now, so the missing level list is the
    // one fault left.
    EXPECT_EQ(App::GameScene::Load(ShippedContent(), dir / "missing-levels.json", error), nullptr);
    EXPECT_EQ(error.rfind((dir / "missing-levels.json").string() + ": cannot be read", 0), 0u) << error;
}

// Values that are each within their range but cannot play together stop the load, naming the file
// and the key to change.
TEST_F(GameSceneTest, ValuesThatCannotPlayTogetherAreLoadErrors) {
    struct Edit {
        const char* file;
        const char* key;
        nlohmann::json value;
    };
    // A case can take several edits, since some values clash only with each other.
    struct Case {
        std::vector<Edit> edits;
        std::string error;
    };
    // The numbers in the errors follow from the edits. A cell of 4 at speed 1.5 takes 4 / 1.5 =
    // 2.66667 s, over the limit of 2. An additional angle of 90 on the shipped 40 makes a view
    // angle of 130, and the tilt must exceed half of it, 65, which 60 does not. A field of view of
    // 1 with the shipped additional angle of -6 gives -5. Changing those shipped settings changes
    // the texts expected here.
    const std::vector<Case> cases{
        {{{"settings/field_settings.json", "fieldPartSize", 4}, {"settings/player_settings.json", "playerSpeed", 1.5}},
         "settings/player_settings.json: /playerSpeed: one cell would take 2.66667 s (fieldPartSize over playerSpeed "
         "times the end of playerAccelerationCurve); at most 2 s"},
        {{{"settings/camera_settings.json", "cameraAdditionalFov", 90}},
         "settings/camera_settings.json: /cameraTargetRotation/x: a tilt of 60 degrees cannot frame the board with a "
         "view angle of 130; it must lie above 65 and at most 90"},
        {{{"settings/scene_settings.json", "cameraFieldOfView", 1}},
         "settings/camera_settings.json: /cameraAdditionalFov: with cameraFieldOfView 1 the view angle would be -5 "
         "degrees; it must lie within [1, 179]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fs::remove_all(dir / "content");
        const fs::path content = CopyContent();
        // All edits go into the same copy before the single load, so the values meet there.
        for (const Edit& edit : c.edits) {
            EditJson(content / edit.file, [&edit](nlohmann::json& j) { j[edit.key] = edit.value; });
        }
        Engine::LogCapture log;
        std::string error;
        EXPECT_EQ(App::GameScene::Load(content, {}, error), nullptr);
        // These errors begin with the full path, so joining the content folder to the expected
        // text completes it.
        EXPECT_EQ(error, (content / c.error).string());
    }
}

TEST_F(GameSceneTest, AMalformedAnalyticsKeyIsAWarningThatNeverShowsTheKey) {
    const fs::path content = CopyContent();
    EditJson(content / "settings/analytics_settings.json",
             [](nlohmann::json& j) { j["applicationKey"] = "secret-key-1234"; });
    Engine::LogCapture log;
    Game::GameManager& manager = Start({}, content);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Game Manager: the analytics application key is not 20 upper-case letters and digits; the "
                             "analytics service may refuse the session."));
    // The entire log is searched, from the load onwards, and not just the warning about the key.
    for (const Engine::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.message.find("secret"), std::string::npos);
    Frames(2);
    EXPECT_EQ(manager.LevelNumber(), 1) << "the game plays on";
}

TEST_F(GameSceneTest, NoPartOfABrokenAnalyticsKeyFileEverReachesTheLog) {
    const fs::path content = CopyContent();
    const fs::path file = content / "settings/analytics_settings.json";
    // Each text is the whole settings file. Six cannot be loaded, being cut off, malformed or of
    // the wrong type. The last two load, but hold the key-like text where no key belongs: as the
    // name of an entry, and under another name.
    const struct {
        const char* text;
        bool loads;
    } cases[] = {
        {R"({"applicationKey": "SECRET0000KEY000000)", false},
        {R"({"applicationKey": SECRET0000KEY0000000})", false},
        {R"({"applicationKey": "SECRET0000KEY0000000" "x"})", false},
        {R"(["SECRET0000KEY0000000"])", false},
        {R"({"applicationKey": ["SECRET0000KEY0000000"]})", false},
        {R"({"applicationKey": 1234567890123456789})", false},
        {R"({"applicationKey": "EDGEFALL0000DEVKEY00", "SECRET0000KEY0000000": 1})", true},
        {R"({"key": "SECRET0000KEY0000000"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file, std::ios::trunc) << c.text;
        // Opened before the load, so messages logged by reading the file are searched too.
        Engine::LogCapture log;
        std::string error;
        game = App::GameScene::Load(content, {}, error);
        EXPECT_EQ(game != nullptr, c.loads) << error;
        // Looking for just the beginning of the key also finds a message that quotes it shortened.
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
        EXPECT_EQ(error.find("1234567"), std::string::npos) << error;
        // Hiding the key must not cost the maintainer the place: a failed load still names the
        // file.
        if (!c.loads) {
            EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << "it names the file: " << error;
        }
        for (const Engine::LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find("SECRET"), std::string::npos) << entry.message;
            EXPECT_EQ(entry.message.find("1234567"), std::string::npos) << entry.message;
        }
        // Destroys this game before the next case loads one; otherwise the old game would still be
        // alive while the new one is built.
        game.reset();
    }
}

TEST_F(GameSceneTest, ANewAspectRatioFramesTheBoardAgain) {
    Engine::Screen::SetSize(1080, 1920);
    Game::GameManager& manager = Start();
    Frames(2);
    ASSERT_NE(manager.Level(), nullptr);
    const Engine::Camera& camera = game->Camera();
    // A copy of the position, while camera is a reference and follows the live object.
    const Engine::Vec3 portrait = camera.GetTransform().Position();
    const Engine::Box3 board = manager.Level()->Field().Bounds();

    Engine::Screen::SetSize(1920, 1080);
    // A single frame must be enough for the camera to notice the new size and move.
    Frame();
    const Engine::Vec3 landscape = camera.GetTransform().Position();
    EXPECT_GT(glm::length(landscape - portrait), 0.1f) << "a wide view comes closer";
    EXPECT_LT(glm::length(landscape - manager.Level()->Field().Bounds().center), glm::length(portrait - board.center));
    // Both corners of the board's near edge stay on screen.
    for (const float x : {board.Min().x, board.Max().x}) {
        // The near edge spreads widest in perspective, so it would be the first to run off the
        // sides of the screen.
        const Engine::Vec3 onScreen = camera.WorldToScreenPoint({x, board.Max().y, board.Min().z});
        EXPECT_GT(onScreen.x, 0);
        EXPECT_LT(onScreen.x, 1920);
    }

    Engine::Screen::SetSize(1080, 1920);
    Frame();
    // The original size must give the original position to within 0.0001, so framing may not
    // depend on the sizes shown in between.
    EXPECT_LT(glm::length(camera.GetTransform().Position() - portrait), 1e-4f) << "and back again";
}

}  // namespace
}  // namespace Testing

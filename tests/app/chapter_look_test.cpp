// A level is drawn in its chapter's palette: the floor's texture, the slabs, the cubes and the
// background; an undo, which builds the board again, keeps it; and the level map heads the
// levels with the chapters' names.

#include <gtest/gtest.h>

#include <string>

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/texture2d.h"
#include "engine/transform.h"
#include "game/field_generator.h"
#include "game/field_part.h"
#include "game/level_map_flow.h"
#include "game/play_comforts.h"
#include "tests/common/game_test.h"
#include "ui/level_map.h"

namespace Testing {
namespace {

// Checks that the chapter of the running level decides the colours of the board and background,
// and which chapter names the level map shows. Both tests store level 13 before the game starts
// and wait until the board is at rest. Drawn collects the colours from the live scene, and
// ExpectChapter compares them with a chapter's settings, so the same check serves before and after
// an undo.
class ChapterLookTest : public GameTest {
protected:
    // The colours the board is drawn in now.
    struct Board {
        Engine::Rgba floor, slab, cube;
    };
    // A slab is known by its parent's name, a floor tile by its texture. Later parts overwrite
    // earlier ones, so one colour of each kind is kept; a kind that is not found stays zeroed.
    Board Drawn() const {
        Board board{};
        for (Game::FieldPart* part : Engine::Scene::Current()->FindObjectsOfType<Game::FieldPart>()) {
            const Engine::Material* material = part->Renderer() ? part->Renderer()->SharedMaterial().get() : nullptr;
            if (!material || !part->GetSceneObject().ActiveInHierarchy()) continue;
            const Engine::Transform* parent = part->GetTransform().Parent();
            if (parent && parent->GetSceneObject().Name() == Game::FieldGenerator::UnderlayingFieldName) {
                board.slab = material->Color();
            } else if (material->MainTexture()) {
                // The floor's colour sits in its texture and not in the material's tint, so one
                // texel is read, half of TextureSize along both axes.
                const int32_t middle = Game::FieldGenerator::TextureSize / 2;
                board.floor = material->MainTexture()->GetPixel(middle, middle);
            }
        }
        // Read from the content's shared material by name, so no cube has to be on the board.
        board.cube = game->Content().materials.at("CubeMaterial")->Color();
        return board;
    }
    // The tolerance of 0.01 is wider than one step of an 8-bit channel, 1/255 or about 0.004.
    static void ExpectNear(Engine::Rgba a, Engine::Rgba b, const char* what) {
        EXPECT_NEAR(a.r, b.r, 0.01f) << what;
        EXPECT_NEAR(a.g, b.g, 0.01f) << what;
        EXPECT_NEAR(a.b, b.b, 0.01f) << what;
    }
    void ExpectChapter(const Settings::Chapter& chapter) {
        const Board board = Drawn();
        ExpectNear(board.floor, chapter.floorColor, "floor");
        ExpectNear(board.slab, chapter.slabColor, "slabs");
        ExpectNear(board.cube, chapter.cubeColor, "cubes");
        ASSERT_TRUE(game->Camera().BackgroundTopColor());
        ExpectNear(*game->Camera().BackgroundTopColor(), chapter.backgroundTopColor, "background's top");
        ExpectNear(game->Camera().BackgroundColor(), chapter.backgroundBottomColor, "background's foot");
    }
};

TEST_F(ChapterLookTest, ALevelOfTheSecondChapterIsDrawnInItsPaletteAlsoAfterAnUndo) {
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, 13);
    StartPlaying();
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    const Settings::Chapters& chapters = *game->Content().chapters;
    // IndexOf counts from 0, so 1 is the second chapter. If the chapters' lengths change, the test
    // stops here instead of failing on colours.
    ASSERT_EQ(chapters.IndexOf(13), 1u);
    ExpectChapter(chapters.list[1]);

    // Tries each direction until a move can be undone, so the test needs no knowledge of level
    // 13's layout.
    for (const char letter : std::string("RLUD")) {
        Play(std::string(1, letter));
        ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
        if (game->Comforts().CanUndo()) break;
    }
    ASSERT_TRUE(game->Comforts().Undo());
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    SCOPED_TRACE("after the undo");
    ExpectChapter(chapters.list[1]);
}

TEST_F(ChapterLookTest, TheLevelMapHeadsEachChapterWithItsName) {
    Engine::PrefsStore::Current().SetInt(Game::GameManager::CurrentLevelKey, 13);
    StartPlaying();
    ASSERT_TRUE(RunUntil([this] { return AtRest(); }));
    ASSERT_TRUE(game->MapFlow().Open());
    Frame();
    const UI::LevelMap& map = *game->MapFlow().levelMap;
    const std::vector<std::string> headers = map.HeadersInView();
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers.back(), game->Content().chapters->list[1].name) << "the current level's chapter";
    // Level 13 opens the second chapter, so its levels run from 13 to 24.
    EXPECT_EQ(map.Count(), 24) << "the road runs to the end of the chapter being played";
    const auto [first, last] = map.LevelsInView();
    EXPECT_TRUE(first <= 13 && 13 <= last) << first << " to " << last;
}

}  // namespace
}  // namespace Testing

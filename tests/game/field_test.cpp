// The board: grid-to-world mapping, bounds, part initialisation, and the generator's tiles,
// underlay, texture and disposal.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/log_capture.h"
#include "game/field_generator.h"
#include "game/layer.h"
#include "level_test.h"

namespace Testing {
namespace {

using Engine::Int2;
using Engine::Vec3;
using Game::FieldGenerator;

// Far below the 0.001 and 0.0005 gaps between tile and block checked below, so the tolerance
// cannot hide a missing gap.
constexpr float kEps = 1e-5f;

void ExpectPositionNear(Vec3 expected, Vec3 actual) {
    EXPECT_NEAR(expected.x, actual.x, kEps);
    EXPECT_NEAR(expected.y, actual.y, kEps);
    EXPECT_NEAR(expected.z, actual.z, kEps);
}

class FieldTest : public LevelTest {
protected:
    // Builds a board directly, without a level around it. The settings are fetched at the call, so
    // a test changes fieldHeight, colours and the like before it. A second call replaces both
    // members, so the tests dispose of the earlier generator first.
    std::unique_ptr<FieldGenerator> Generate(const std::vector<std::string>& picture) {
        layout = LevelPicture(picture);
        fieldSettings = settings.Field();
        return std::make_unique<FieldGenerator>(layout, *fieldSettings, assets);
    }

    // Held by the fixture so that the layout and settings outlive the local generators built from
    // them.
    Settings::Levels::LevelSetting layout;
    std::shared_ptr<Settings::FieldSettings> fieldSettings;
};

// One cell is one unit. Columns run along x and rows towards negative z, with the board's middle
// at the origin: for 4 by 3, x is column - 1.5 and z is 1 - row, so cell (3, 2) lies at (1.5, 0,
// -1).
TEST_F(FieldTest, GridPositionsOfAFourByThreeBoardAreCentredOnTheRoot) {
    auto generator = Generate({"P...", ". ..", "...."});
    const Game::FieldEntity& field = generator->Field();
    EXPECT_EQ((Int2{4, 3}), field.GridSize());

    struct Case {
        Int2 cell;
        Vec3 position;
        bool outside;
    };
    // Cells in a hole or beyond the edge still get a position by the same formula; only the flag
    // tells them apart. A part pushed off the board thus has a place to go to.
    const Case cases[] = {
        {{0, 0}, {-1.5f, 0, 1}, false}, {{3, 2}, {1.5f, 0, -1}, false},
        {{1, 1}, {-0.5f, 0, 0}, true},   // a hole in the grid
        {{-1, 0}, {-2.5f, 0, 1}, true},  // one cell beyond the edge
        {{4, 2}, {2.5f, 0, -1}, true},  {{0, 3}, {-1.5f, 0, -2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell);
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails in both directions.
        bool outside = !c.outside;
        ExpectPositionNear(c.position, field.GetGridPosition(c.cell, outside));
        EXPECT_EQ(c.outside, outside);
    }
}

TEST_F(FieldTest, BoundsCoverTheFloorTilesOnly) {
    // A height other than 1 makes the underlay stand out: if its blocks, the cube or the player
    // were counted, the bounds would be taller than the tile's 1.
    settings.fieldHeight = 3;
    Game::LevelController& built = Build({"P.c.", "....", "...."});
    const Engine::Box3 bounds = built.Field().Bounds();
    ExpectPositionNear({0, 0, 0}, bounds.center);
    ExpectPositionNear({4, 1, 3}, bounds.size);
}

TEST_F(FieldTest, AGeneratedLayoutHasATileAndABlockOnEveryCellWithFloor) {
    // Codes 1, 0, 3, 2 for cells (0,0), (0,1), (1,0), (1,1).
    layout = LevelFromCodes({2, 2}, {1, 0, 3, 2});
    // Codes are listed column by column, and a 0 means no floor. Cell (0, 1) therefore has neither
    // tile nor block, which leaves three of each, in the same order in both lists.
    fieldSettings = settings.Field();
    FieldGenerator generator(layout, *fieldSettings, assets);
    const Game::FieldEntity& field = generator.Field();

    ASSERT_EQ(3u, field.FieldParts().size());
    ASSERT_EQ(3u, generator.UnderlayingFieldParts().size());
    const Int2 expected[] = {{0, 0}, {1, 0}, {1, 1}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(expected[k], field.FieldParts()[k]->PositionOnGrid());
        EXPECT_EQ(expected[k], generator.UnderlayingFieldParts()[k]->PositionOnGrid());
    }
    // Set to false first, so that the true below can only come from the call.
    bool outside = false;
    field.GetGridPosition(0, 1, outside);
    EXPECT_TRUE(outside);

    EXPECT_EQ(FieldGenerator::FieldName, field.GetSceneObject().Name());
    EXPECT_EQ(Game::Layer::Field, field.GetSceneObject().Layer());
    // Floor tiles hang under the board's root and have both movement flags off, since the floor
    // itself must never be pushed.
    for (const Game::FieldPart* tile : field.FieldParts()) {
        EXPECT_EQ(&field.GetTransform(), tile->GetTransform().Parent());
        EXPECT_EQ(Game::Layer::Field, tile->GetSceneObject().Layer());
        EXPECT_TRUE(tile->Renderer()->ReceiveShadows());
        EXPECT_FALSE(tile->CanMoveOutSizeField());
        EXPECT_FALSE(tile->CanMoveAnotherPart());
    }
}

TEST_F(FieldTest, UnderlayBlocksSitJustInsideAndBelowTheirTiles) {
    struct Case {
        float height;
        float centre;
    };
    // A tile is 1 high and centred on 0, so its top is at 0.5 and the block's at 0.499. The
    // block's centre lies half its height lower: 0.499 - 1 = -0.501 for height 2, and 0.499 - 0.1
    // = 0.399 for height 0.2.
    for (const Case c : {Case{2, -0.501f}, Case{0.2f, 0.399f}}) {
        SCOPED_TRACE(testing::Message() << "fieldHeight " << c.height);
        settings.fieldHeight = c.height;
        auto generator = Generate({"P."});
        const Game::FieldPart& tile = *generator->Field().FieldParts()[0];
        const Game::FieldPart& block = *generator->UnderlayingFieldParts()[0].Get();
        ExpectPositionNear({1.001f, c.height, 1.001f}, block.GetTransform().LocalScale());
        EXPECT_NEAR(c.centre, block.Position().y, kEps);
        EXPECT_FLOAT_EQ(tile.Position().x, block.Position().x);
        EXPECT_FLOAT_EQ(tile.Position().z, block.Position().z);
        EXPECT_FALSE(block.Renderer()->ReceiveShadows());
        EXPECT_EQ(FieldGenerator::UnderlayingFieldName, block.GetTransform().Parent()->GetSceneObject().Name());
        // The block's top is 0.001 below the tile's, its sides 0.0005 outside.
        EXPECT_NEAR(tile.Bounds().Max().y - 0.001f, block.Bounds().Max().y, kEps);
        // The block is 1.001 wide against the tile's 1, and half of the extra 0.001 shows on each
        // side.
        EXPECT_NEAR(tile.Bounds().Max().x + 0.0005f, block.Bounds().Max().x, kEps);
        EXPECT_EQ(settings.fieldColor, block.Renderer()->SharedMaterial()->Color());
        generator->Dispose();
    }
}

TEST_F(FieldTest, TheTileTextureIsOneOutlinePixelRoundTheFieldColour) {
    // The outline is one pixel whatever the setting says.
    for (float outlineSize : {1.0f, 6.0f}) {
        settings.fieldOutLineSize = outlineSize;
        auto generator = Generate({"P."});
        const auto& material = generator->Field().FieldParts()[0]->Renderer()->SharedMaterial();
        const auto texture = material->MainTexture();
        ASSERT_TRUE(texture);
        ASSERT_EQ(64, texture->Width());
        ASSERT_EQ(64, texture->Height());
        EXPECT_EQ(Engine::FilterMode::Bilinear, texture->Filter());
        EXPECT_EQ(1u, texture->Version());
        for (int32_t row = 0; row < 64; ++row) {
            for (int32_t column = 0; column < 64; ++column) {
                // The ring is the outermost pixel on all four sides: 252 of the 4096 pixels. The
                // other 62 by 62 carry the field colour.
                const bool ring = row == 0 || row == 63 || column == 0 || column == 63;
                const Engine::Rgba pixel = texture->GetPixel(column, row);
                const Engine::Rgba expected = ring ? settings.fieldOutLineColor : settings.fieldColor;
                // One step of an 8-bit channel is allowed, for the rounding of the colour when it
                // is stored.
                ASSERT_NEAR(expected.r, pixel.r, 1.0f / 255) << row << ", " << column;
                ASSERT_NEAR(expected.g, pixel.g, 1.0f / 255) << row << ", " << column;
                ASSERT_NEAR(expected.b, pixel.b, 1.0f / 255) << row << ", " << column;
            }
        }
        // The tiles keep the base material's colour.
        EXPECT_EQ(assets.fieldMaterial->Color(), material->Color());
        generator->Dispose();
    }
}

// Follows one board through the pool: its parts, root, materials and texture are noted, the board
// is disposed of, and a second board of the same shape must be built from the very same objects.
TEST_F(FieldTest, DisposeGivesEverythingBackAndTheNextBoardReusesIt) {
    auto first = Generate({"P.", ". "});
    std::vector<Engine::InstanceId> ids;
    for (const Game::FieldPart* tile : first->Field().FieldParts())
        ids.push_back(tile->GetSceneObject().GetInstanceID());
    for (const auto& block : first->UnderlayingFieldParts()) ids.push_back(block->GetSceneObject().GetInstanceID());
    const Engine::InstanceId rootId = first->Field().GetSceneObject().GetInstanceID();
    // Weak pointers, so the test itself keeps nothing alive. They expire only if both the
    // generator and the pooled parts have let go of the materials, and the materials of the
    // texture.
    std::weak_ptr<Engine::Material> tileMaterial = first->Field().FieldParts()[0]->Renderer()->SharedMaterial();
    std::weak_ptr<Engine::Material> underlayMaterial = first->UnderlayingFieldParts()[0]->Renderer()->SharedMaterial();
    std::weak_ptr<Engine::Texture2D> texture = tileMaterial.lock()->MainTexture();
    // Counted while the board stands, as the base for both later counts.
    const size_t objectsBefore = scene->ObjectCount();

    Engine::LogCapture log;
    first->Dispose();
    Frame();
    // Three tiles, three blocks and the board's root; the underlay root is gone.
    EXPECT_EQ(7, Utilities::ObjectPool::CurrentObjectsCount());
    // Pooled objects stay in the scene, inactive, so disposal lowers the count only by the
    // underlay root, which is destroyed and not pooled.
    EXPECT_EQ(objectsBefore - 1, scene->ObjectCount());
    EXPECT_EQ(nullptr, scene->Find(FieldGenerator::UnderlayingFieldName));
    EXPECT_FALSE(first->Field().GetSceneObject().ActiveSelf());
    EXPECT_TRUE(tileMaterial.expired());
    EXPECT_TRUE(underlayMaterial.expired());
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Warning));
    first->Dispose();  // a second call gives nothing back twice
    EXPECT_EQ(0u, log.Count(Engine::LogSeverity::Warning));

    // The second board empties the pool of all seven objects. It makes a new underlay root in
    // place of the destroyed one, which brings the scene back to its first count.
    auto second = Generate({"P.", ". "});
    EXPECT_EQ(0, Utilities::ObjectPool::CurrentObjectsCount());
    EXPECT_EQ(objectsBefore, scene->ObjectCount());
    EXPECT_EQ(rootId, second->Field().GetSceneObject().GetInstanceID());
    std::vector<Engine::InstanceId> reused;
    for (const Game::FieldPart* tile : second->Field().FieldParts())
        reused.push_back(tile->GetSceneObject().GetInstanceID());
    for (const auto& block : second->UnderlayingFieldParts()) reused.push_back(block->GetSceneObject().GetInstanceID());
    // Which pooled part lands on which cell does not matter, so the ids are compared as sorted
    // sets.
    std::sort(ids.begin(), ids.end());
    std::sort(reused.begin(), reused.end());
    EXPECT_EQ(ids, reused);
    // Reused parts are placed and initialised afresh.
    EXPECT_TRUE(second->Field().FieldParts()[0]->IsInitialized());
    ExpectPositionNear({0, 0, 0}, second->Field().Bounds().center);
    second->Dispose();
}

// Initialize works once per stay outside the pool: a second call only logs and changes nothing,
// and Push clears the state so that the next user can set its own.
TEST_F(FieldTest, APartKeepsItsFirstInitialisationUntilItIsPooled) {
    auto generator = Generate({"P."});
    Game::FieldPart& tile = *generator->Field().FieldParts()[0];
    {
        Engine::LogCapture log;
        tile.Initialize({5, 5}, true, true, true);
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Information, tile.Name() + ": Already Initialized"));
    }
    EXPECT_EQ((Int2{0, 0}), tile.PositionOnGrid());
    EXPECT_FALSE(tile.CanMoveOutSizeField());

    Utilities::ObjectPool::Push(&tile);
    EXPECT_FALSE(tile.IsInitialized());
    Game::FieldPart* again =
        Utilities::ObjectPool::PullOrCreate(assets.fieldPartPrefab->GetComponent<Game::FieldPart>());
    // It must be the same part: a newly created one would accept Initialize anyway and prove
    // nothing about the reset.
    ASSERT_EQ(&tile, again);
    again->Initialize({5, 5}, true, true, true);
    EXPECT_EQ((Int2{5, 5}), again->PositionOnGrid());
    EXPECT_TRUE(again->CanMoveOutSizeField());
}

TEST_F(FieldTest, ABoardWithoutTilesCannotBeInitialised) {
    Game::FieldEntity& board = scene->CreateObject("Board").AddComponent<Game::FieldEntity>();
    // Two columns of two null pointers: the grid has a size but not one tile, so initialisation
    // has to throw.
    EXPECT_THROW(board.Initialize(Game::FieldEntity::Grid(2, std::vector<Game::FieldPart*>(2)), 1), std::out_of_range);
}

// The generator builds the board in its constructor. When that throws, no generator exists on
// which to call Dispose, so the floor has to be checked before the first object is made or pulled.
// The unchanged object count shows that none was made.
TEST_F(FieldTest, ALayoutWithoutFloorFailsBeforeAnythingIsPulled) {
    layout = LevelFromCodes({2, 2}, {0, 0, 0, 0});
    fieldSettings = settings.Field();
    const size_t objects = scene->ObjectCount();
    EXPECT_THROW({ FieldGenerator generator(layout, *fieldSettings, assets); }, std::logic_error);
    EXPECT_EQ(objects, scene->ObjectCount());
}

}  // namespace
}  // namespace Testing

/*
 * Checks the vertices, texture coordinates and indices that BuildImage makes from an image
 * component, a rectangle and a transform. Each test sets up a fresh image as simple, filled or
 * sliced and compares the mesh with numbers worked out by hand. Quads list their corners from the
 * lower left, with the opposite corner two places later, so most checks read only those two.
 */
#include "renderer/image_geometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/common/scene_fixture.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;

class ImageGeometry : public Testing::SceneTest {
protected:
    Engine::Image& NewImage() { return scene->CreateObject("image").AddComponent<Engine::Image>(); }

    // Given as corner and size: it spans -50 to 50 across and -20 to 20 up, centred on the origin.
    const Engine::Rect rect{-50, -20, 100, 40};
    const Engine::Mat4 identity{1};
};

TEST_F(ImageGeometry, ASimpleImageCoversItsRectangleWithTheSpritesPart) {
    auto& image = NewImage();
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->texture = std::make_shared<Engine::Texture2D>(200, 100);
    sprite->rect = {50, 0, 100, 50};
    image.SetSprite(sprite);
    image.SetColor({1, 0, 0, 1});
    // The transform is applied to the positions: the lower-left corner lands at -50 + 500 = 450
    // and -20 + 300 = 280.
    const auto mesh = Renderer::BuildImage(image, rect, glm::translate(identity, Vec3(500, 300, 0)));
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, Vec3(450, 280, 0));
    EXPECT_EQ(mesh.vertices[2].position, Vec3(550, 320, 0));
    // The sprite takes texels 50 to 150 of 200 across and 0 to 50 of 100 up, hence u from 0.25 to
    // 0.75 and v from 0 to 0.5.
    EXPECT_EQ(mesh.vertices[0].uv, Vec2(0.25f, 0));
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(0.75f, 0.5f));
    EXPECT_EQ(mesh.vertices[0].color, (Engine::Rgba32{255, 0, 0, 255}));
}

TEST_F(ImageGeometry, LinearFillsCutTheRectangleAndItsTextureTogether) {
    // No sprite is set, so the texture coordinates span 0 to 1 and the cut edge reads the fill
    // amount itself.
    auto& image = NewImage();
    image.SetType(Engine::ImageType::Filled);
    image.SetFillAmount(0.4f);
    image.SetFillMethod(Engine::FillMethod::Horizontal);
    auto mesh = Renderer::BuildImage(image, rect, identity);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, -10);  // 40 of 100 from the left edge
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 20);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 0.4f);

    image.SetFillMethod(Engine::FillMethod::Vertical);
    mesh = Renderer::BuildImage(image, rect, identity);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 50);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, -4);  // 16 of 40 from the bottom
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.y, 0.4f);

    // With nothing filled there must be no triangles at all, not a quad of zero width.
    image.SetFillAmount(0);
    EXPECT_TRUE(Renderer::BuildImage(image, rect, identity).indices.empty());
    // The fill amount is still 0 here, so a full rectangle shows that the type alone decides
    // whether it counts.
    image.SetType(Engine::ImageType::Simple);
    EXPECT_EQ(Renderer::BuildImage(image, rect, identity).vertices[2].position, Vec3(50, 20, 0))
        << "a simple image ignores its fill";
}

TEST_F(ImageGeometry, ARadialQuarterSweepsFromTheTopToTheRightEdge) {
    auto& image = NewImage();
    image.SetType(Engine::ImageType::Filled);
    image.SetFillMethod(Engine::FillMethod::Radial360);
    image.SetFillAmount(0.25f);
    // A square puts the quarter's end exactly on the middle of the right edge. The corner needs a
    // vertex of its own, or the sweep would cut straight from top to right.
    const Engine::Rect square{-10, -10, 20, 20};
    const auto mesh = Renderer::BuildImage(image, square, identity);
    // Centre, top middle, top-right corner, right middle: two triangles.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(mesh.vertices[0].position, {0, 0, 0}));
    EXPECT_TRUE(near(mesh.vertices[1].position, {0, 10, 0}));
    EXPECT_TRUE(near(mesh.vertices[2].position, {10, 10, 0}));
    EXPECT_TRUE(near(mesh.vertices[3].position, {10, 0, 0}));
    // Texture coordinates follow the position in the square: (10 + 10) / 20 = 1 across and (0 +
    // 10) / 20 = 0.5 up.
    EXPECT_NEAR(mesh.vertices[3].uv.x, 1, 1e-5f);
    EXPECT_NEAR(mesh.vertices[3].uv.y, 0.5f, 1e-5f);
}

}  // namespace

namespace {

// A 40 x 40 sprite with 10-texel borders on a 100 x 40 rectangle: corners stay 10 units and map
// to the sprite's corners; on a rectangle narrower than both borders they shrink alike.
TEST_F(ImageGeometry, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    auto& image = NewImage();
    image.SetType(Engine::ImageType::Sliced);
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->texture = std::make_shared<Engine::Texture2D>(40, 40);
    sprite->rect = {0, 0, 40, 40};
    sprite->border = {10, 10, 10, 10};
    image.SetSprite(sprite);
    const auto mesh = Renderer::BuildImage(image, rect, identity);
    // Nine quads of four vertices, row by row from the bottom left. Quad k starts at vertex 4k, so
    // the bottom edge is 4 to 7 and the top-right corner 32 to 35.
    ASSERT_EQ(mesh.vertices.size(), 36u);
    // The bottom-left corner quad, then the bottom edge.
    EXPECT_EQ(mesh.vertices[0].position, Vec3(-50, -20, 0));
    EXPECT_EQ(mesh.vertices[2].position, Vec3(-40, -10, 0));
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(0.25f, 0.25f));
    EXPECT_EQ(mesh.vertices[5].position, Vec3(40, -20, 0));
    EXPECT_EQ(mesh.vertices[6].position, Vec3(40, -10, 0));
    EXPECT_EQ(mesh.vertices[6].uv, Vec2(0.75f, 0.25f));
    // The top-right corner ends at the rectangle's corner and the sprite's.
    EXPECT_EQ(mesh.vertices[34].position, Vec3(50, 20, 0));
    EXPECT_EQ(mesh.vertices[34].uv, Vec2(1, 1));

    // The borders want 10 + 10 units but only 10 are there, so they scale by 0.5. The bottom
    // border shrinks to 5 as well, although the height has room, which keeps the corners in
    // proportion. Two columns of three quads remain: 24 vertices.
    const auto narrow = Renderer::BuildImage(image, {0, 0, 10, 40}, identity);
    ASSERT_EQ(narrow.vertices.size(), 24u) << "no middle column left";
    EXPECT_EQ(narrow.vertices[2].position, Vec3(5, 5, 0)) << "both borders halved";
}

}  // namespace

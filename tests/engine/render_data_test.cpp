/*
 * Checks the data that drawing relies on: materials, world bounds, camera projection, cube
 * winding, trail points, texture pixels and colour rounding. The tests on scene objects share a
 * fixture that resets the static screen state around each test and builds cubes on request. They
 * set transforms, run frames where time matters, and compare the results with values worked out by
 * hand. The texture and rounding tests need no scene and call their types directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/camera.h"
#include "engine/log_capture.h"
#include "engine/mesh_renderer.h"
#include "engine/rgba32.h"
#include "engine/scene_object.h"
#include "engine/screen.h"
#include "engine/shader_property.h"
#include "engine/texture2d.h"
#include "engine/trail_renderer.h"
#include "tests/common/scene_fixture.h"

using namespace Engine;

namespace {

// Compares one component at a time, so a failure names the axis that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Screen holds static state that outlives a scene. It is reset before the base fixture builds the
// scene and again after the scene is torn down, so a size set by one test does not reach the next.
class RenderDataTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Screen::Reset();
        Testing::SceneTest::SetUp();
    }
    void TearDown() override {
        Testing::SceneTest::TearDown();
        Screen::Reset();
    }
    // The cube gets a mesh but no material; a test that needs one assigns it.
    MeshRenderer& Cube(const char* name, Transform* parent = nullptr) {
        auto& r = scene->CreateObject(name, parent).AddComponent<MeshRenderer>();
        r.SetSharedMesh(Mesh::UnitCube());
        return r;
    }
};

TEST_F(RenderDataTest, OwnMaterialIsCopiedOnFirstUseAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Board");
    auto& a = Cube("a");
    auto& b = Cube("b");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    EXPECT_EQ(a.DrawnMaterial(), shared);

    // The first call makes the copy and switches the renderer to it. Later calls return the same
    // object, so the red set here is seen by a and not by b, which still draws the shared white
    // material.
    const auto own = a.MaterialInstance();
    own->SetColor(Material::ColorId(), {1, 0, 0, 1});
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.MaterialInstance(), own) << "one copy per renderer";
    EXPECT_EQ(a.DrawnMaterial(), own);
    EXPECT_EQ(shared->Color(), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(b.DrawnMaterial(), shared);
    EXPECT_EQ(ShaderProperty::ToId("_Color"), Material::ColorId());

    // A clone gets its own copy, not the original's.
    auto& clone = *scene->Instantiate(a.GetSceneObject()).GetComponent<MeshRenderer>();
    // The clone must already draw with a copy of its own here, without a call to MaterialInstance,
    // and that copy has to carry the red over.
    ASSERT_TRUE(clone.DrawnMaterial());
    EXPECT_NE(clone.DrawnMaterial(), own);
    EXPECT_EQ(clone.DrawnMaterial()->Color(), (Rgba{1, 0, 0, 1}));

    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.DrawnMaterial(), shared) << "a new shared material replaces the copy";
}

TEST_F(RenderDataTest, WorldBoundsFollowTheTransformChain) {
    auto& parent = scene->CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale(Vec3(2));
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto& child = Cube("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalScale({1, 2, 3});

    const Box3 bounds = child.Bounds();
    // The child's x of 1 is doubled to 2, the yaw of 90 turns +X to -Z, giving (0, 0, -2), and the
    // parent's position adds 10 on x.
    ExpectNear(bounds.center, {10, 0, -2});
    // The scales multiply to (2, 4, 6), and the quarter turn about y swaps x and z, which gives
    // (6, 4, 2).
    ExpectNear(bounds.size, {6, 4, 2});

    // Without a mesh the bounds shrink to a box of no size at the object's world position.
    auto& empty = scene->CreateObject("no mesh").AddComponent<MeshRenderer>();
    empty.GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(empty.Bounds(), (Box3{{1, 2, 3}, Vec3(0)}));
}

TEST_F(RenderDataTest, CameraMapsItsViewAxisToTheScreenCentreAndBack) {
    Screen::SetSize(1080, 1920);
    auto& camera = scene->CreateObject("camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 5, -10});
    camera.GetTransform().SetEulerAngles({30, 20, 0});
    const Transform& t = camera.GetTransform();

    // A point 7 units along the view axis lands on half of 1080 by 1920, and z carries its
    // distance from the camera.
    ExpectNear(camera.WorldToScreenPoint(t.Position() + t.Forward() * 7.0f), {540, 960, 7});
    // Right and up on screen are the camera's right and up.
    EXPECT_GT(camera.WorldToScreenPoint(t.Position() + t.Forward() * 7.0f + t.Right()).x, 540);
    EXPECT_GT(camera.WorldToScreenPoint(t.Position() + t.Forward() * 7.0f + t.Up()).y, 960);

    // Two opposite corners and a point between them, at different depths, go to the world and
    // back. The tolerance is wider than the default because pixel values up to 1920 pass through
    // both conversions in floats.
    for (Vec3 screen : {Vec3(0, 0, 2), Vec3(1080, 1920, 9), Vec3(100, 1500, 4.5f)}) {
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 1e-2f);
    }
    EXPECT_NEAR(camera.Aspect(), 1080.0f / 1920.0f, 1e-6f);
}

// The camera stands to the right of, above and in front of a cube that reaches 0.5 from the
// origin, so it sees three faces of two triangles each, which makes the 6 expected below.
TEST_F(RenderDataTest, CubeFacesTowardsTheCameraWindCounterClockwiseOnScreen) {
    auto& camera = scene->CreateObject("camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({2, 1.5f, -5});
    const Mesh& cube = *Mesh::UnitCube();
    int front = 0, back = 0;
    for (size_t i = 0; i < cube.indices.size(); i += 3) {
        const Vec3 a = camera.WorldToScreenPoint(cube.positions[cube.indices[i]]);
        const Vec3 b = camera.WorldToScreenPoint(cube.positions[cube.indices[i + 1]]);
        const Vec3 c = camera.WorldToScreenPoint(cube.positions[cube.indices[i + 2]]);
        // This is twice the signed area of the triangle on screen. With y growing upwards it is
        // positive when a, b, c run counter-clockwise.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        const Vec3 normal = cube.normals[cube.indices[i]];
        // The face is flat, so the side the camera is on can be judged from one corner: the normal
        // and the direction to the camera must point the same way.
        const bool facesCamera =
            glm::dot(normal, camera.GetTransform().Position() - cube.positions[cube.indices[i]]) > 0;
        if (facesCamera) {
            EXPECT_GT(area, 0) << "triangle " << i / 3;
            ++front;
        } else if (std::abs(area) > 1e-3f) {
            // Faces turned away must wind the other way. A triangle seen almost edge on has an
            // area near zero whose sign means nothing, so the condition above leaves it out.
            EXPECT_LT(area, 0) << "triangle " << i / 3;
            ++back;
        }
    }
    EXPECT_EQ(front, 6) << "the front, right and top faces are seen";
    EXPECT_GT(back, 0);
}

TEST_F(RenderDataTest, TrailRecordsWhereItMovedAndForgetsWhatIsOlderThanItsTime) {
    auto& trail = scene->CreateObject("player").AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    Transform& t = trail.GetTransform();
    for (int i = 1; i <= 8; ++i) {
        t.SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    std::vector<float> xs;
    for (const TrailPoint& p : trail.Points()) xs.push_back(p.position.x);
    // Frames last 0.125 s, so at the end the points at 5, 6, 7 and 8 are 0.375, 0.25, 0.125 and 0
    // seconds old. The point at 4 has reached 0.5 s and is gone.
    EXPECT_EQ(xs, (std::vector<float>{5, 6, 7, 8})) << "points of the last half second";

    Frames(4);  // standing still adds nothing
    // After four still frames the last point is just at the age limit, so both an empty trail and
    // one that still ends at 8 are accepted.
    EXPECT_TRUE(trail.Points().empty() || trail.Points().back().position.x == 8);
    EXPECT_LE(trail.Points().size(), 1u);

    trail.SetEmitting(false);
    Frames(4);
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEmitting(true);
    // Once emitting again, the trail records its place in the next frame although the object has
    // not moved.
    Frame();
    ASSERT_EQ(trail.Points().size(), 1u);
    trail.GetSceneObject().SetActive(false);
    trail.GetSceneObject().SetActive(true);
    EXPECT_TRUE(trail.Points().empty()) << "a reactivated trail does not streak from where it was";
}

TEST(Texture2DTest, TakesAFullSetOfPixelsOrNoneAndCountsUploads) {
    Texture2D texture(64, 64);
    std::vector<Rgba> pixels(64 * 64, Rgba{0, 0, 1, 1});
    // Pixels lie row after row, so the index is y * 64 + x: 63 is the end of row 0 and 64 the
    // start of row 1.
    pixels[63] = {1, 0, 0, 1};  // row 0, last column
    texture.SetPixels(pixels);
    EXPECT_EQ(texture.GetPixel(63, 0), (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(texture.GetPixel(0, 1), (Rgba{0, 0, 1, 1}));
    // Reading outside the texture gives a default colour instead of failing.
    EXPECT_EQ(texture.GetPixel(64, 0), Rgba{});

    LogCapture log;
    texture.SetPixels(std::vector<Rgba>(10, Rgba{1, 1, 1, 1}));
    EXPECT_TRUE(log.Contains(LogSeverity::Error,
                             "Texture2D.SetPixels: expected 4096 colours for 64 x 64, got 10; pixels left unchanged"));
    EXPECT_EQ(texture.GetPixel(63, 0), (Rgba{1, 0, 0, 1}));

    texture.SetPixels32(std::vector<Rgba32>(10));
    EXPECT_TRUE(log.Contains(
        LogSeverity::Error, "Texture2D.SetPixels32: expected 4096 colours for 64 x 64, got 10; pixels left unchanged"));
    EXPECT_EQ(texture.GetPixel(63, 0), (Rgba{1, 0, 0, 1}));
    std::vector<Rgba32> bytes(64 * 64, Rgba32{0, 0, 255, 255});
    bytes[64] = {255, 0, 0, 255};  // row 1, first column
    texture.SetPixels32(bytes);
    EXPECT_EQ(texture.Pixels(), bytes);
    EXPECT_EQ(texture.GetPixel(0, 1), (Rgba{1, 0, 0, 1}));

    // Setting pixels does not raise the version; only Apply does, so several edits can go out as
    // one upload.
    EXPECT_EQ(texture.Version(), 0u);
    texture.Apply();
    EXPECT_EQ(texture.Version(), 1u);
    EXPECT_EQ(texture.Filter(), FilterMode::Bilinear);
}

}  // namespace

// A channel is its value clamped to [0, 1] and rounded to the nearest of 256 steps, halves up:
// what std::lround gives, at every float within a few hundred steps of each half-way value (where
// a rounding shortcut would slip) and across the range and beyond it.
TEST(Rgba32Test, ChannelsRoundToTheNearestStepAsLroundDoes) {
    const auto reference = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int step = 0; step < 256; ++step) {
        // The value starts 300 floats below the half-way point and climbs 600, so both sides of it
        // are tried. For step 255 the half-way point lies above 1, which tests the upper clamp.
        float v = (static_cast<float>(step) + 0.5f) / 255.0f;
        for (int k = 0; k < 300; ++k) v = std::nextafter(v, 0.0f);
        for (int k = 0; k < 600; ++k, v = std::nextafter(v, 2.0f)) {
            ASSERT_EQ(Engine::ToChannel8(v), reference(v)) << v;
        }
    }
    for (float v = -0.1f; v <= 1.1f; v += 1e-5f) ASSERT_EQ(Engine::ToChannel8(v), reference(v)) << v;
    // NaN is checked apart from the reference because std::lround has no specified result for it.
    EXPECT_EQ(Engine::ToChannel8(std::nanf("")), 0);
    // The channels are 0.2 * 255 = 51, 1.5 clamped to 255, -1 clamped to 0, and 0.5 * 255 = 127.5
    // rounded up to 128.
    EXPECT_EQ(Engine::ToRgba32({0.2f, 1.5f, -1, 0.5f}), (Engine::Rgba32{51, 255, 0, 128}));
}

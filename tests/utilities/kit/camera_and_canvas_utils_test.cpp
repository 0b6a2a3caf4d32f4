/*
 * Checks the helpers that find the main camera, test whether a point is in its view, measure an
 * orthographic view and turn world positions into canvas pixels. The fixture sets the screen to a
 * known size and puts one camera at the origin, so the expected numbers follow from plain
 * geometry. The main camera is remembered between calls and looked up again once it is gone, so
 * tests that destroy cameras depend on when the destruction takes effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/screen.h"
#include "tests/common/scene_fixture.h"
#include "utilities/kit/camera_utils.h"
#include "utilities/kit/canvas_utils.h"

using Engine::Vec2;
using Engine::Vec3;
using Utilities::CameraUtils;
using Utilities::CanvasUtils;

namespace {

class CameraAndCanvasUtilsTest : public Testing::SceneTest {
protected:
    void SetUp() override {
        Testing::SceneTest::SetUp();
        // The screen size is shared by the whole process, so it is put back before each test and
        // again after it.
        Engine::Screen::Reset();  // 1080 x 1920
        camera = &scene->CreateObject("camera").AddComponent<Engine::Camera>();
    }
    void TearDown() override {
        Engine::Screen::Reset();
        Testing::SceneTest::TearDown();
    }
    Engine::Camera* camera = nullptr;
};

TEST_F(CameraAndCanvasUtilsTest, MainCameraIsFoundAndFoundAgainWhenGone) {
    EXPECT_EQ(CameraUtils::MainCamera(), camera);
    auto& second = scene->CreateObject("second").AddComponent<Engine::Camera>();
    EXPECT_EQ(CameraUtils::MainCamera(), camera) << "the remembered camera stays while it exists";
    scene->Destroy(camera->GetSceneObject());
    // A frame passes after Destroy before the next lookup; the test without a camera uses
    // DestroyImmediate and can look at once.
    Frame();
    EXPECT_EQ(CameraUtils::MainCamera(), &second);
}

TEST_F(CameraAndCanvasUtilsTest, ViewportTestIsStrictAndIgnoresDepth) {
    // The camera at the origin looks along +Z with a 60 degree vertical view.
    const float halfHeight = 10 * std::tan(glm::radians(30.0f));
    struct Case {
        Vec3 pos;
        bool inside;
    };
    // At distance 10 the half height is 10 * tan(30°), about 5.77, so the second and third points
    // lie just inside and just outside the upper edge. The half width is 5.77 * 1080 / 1920, about
    // 3.25, which puts x = -100 far out.
    const Case cases[] = {{{0, 0, 10}, true},
                          {{0, halfHeight * 0.99f, 10}, true},
                          {{0, halfHeight * 1.01f, 10}, false},
                          {{-100, 0, 10}, false}};
    for (const Case& c : cases) EXPECT_EQ(CameraUtils::IsInMainCameraViewport(c.pos), c.inside) << c.pos.y;
    const Vec2 centre = CameraUtils::MainCameraViewportPoint(Vec3(0, 0, 10));
    EXPECT_NEAR(centre.x, 0.5f, 1e-5);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5);
}

// The box is what the camera shows: its corners are the corners of the screen.
TEST_F(CameraAndCanvasUtilsTest, BoundsAreTheViewOfAnOrthographicCamera) {
    camera->SetOrthographic(true);
    // The size is half the height of the view: 4 gives a height of 8 and a width of 8 * 1080 /
    // 1920 = 4.5.
    camera->SetOrthographicSize(4);
    camera->GetTransform().SetPosition({3, -2, -10});
    const Engine::Box3 bounds = CameraUtils::Bounds(*camera);
    EXPECT_EQ(bounds.center, Vec3(3, -2, -10));
    EXPECT_FLOAT_EQ(bounds.size.x, 4.5f) << "the screen is 1080 x 1920";
    EXPECT_FLOAT_EQ(bounds.size.y, 8);
    EXPECT_FLOAT_EQ(bounds.size.z, 0);
    // The depth of 10 takes the point from the camera at z = -10 to z = 0. The top right pixel
    // lands on (3 + 2.25, -2 + 4) = (5.25, 2), the upper corner of the box.
    const Vec3 corner = camera->ScreenToWorldPoint({1080, 1920, 10});
    EXPECT_NEAR(corner.x, bounds.Max().x, 1e-4f);
    EXPECT_NEAR(corner.y, bounds.Max().y, 1e-4f);
    const Vec3 screen = camera->WorldToScreenPoint(Vec3(bounds.Min().x, bounds.Min().y, 0));
    EXPECT_NEAR(screen.x, 0, 1e-2f);
    EXPECT_NEAR(screen.y, 0, 1e-2f);
}

TEST_F(CameraAndCanvasUtilsTest, WithoutACameraNothingIsInView) {
    scene->DestroyImmediate(camera->GetSceneObject());
    EXPECT_EQ(CameraUtils::MainCamera(), nullptr);
    EXPECT_FALSE(CameraUtils::IsInMainCameraViewport(Vec3(0, 0, 10)));
    // Without a camera the point is NaN, so callers that use it directly must test for that; NaN
    // equals nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(CameraUtils::MainCameraViewportPoint(Vec3(0, 0, 10)).x));
}

TEST_F(CameraAndCanvasUtilsTest, CanvasPositionsAreScreenPixelsFromTheBottomLeft) {
    auto& canvas = scene->CreateObject("canvas").AddComponent<Engine::Canvas>();
    const Vec2 size = CanvasUtils::CanvasSize(canvas);
    EXPECT_NEAR(size.x, 1080, 1e-3);
    EXPECT_NEAR(size.y, 1920, 1e-3);

    auto& marker = scene->CreateObject("marker");
    marker.GetTransform().SetPosition(Vec3(0, 0, 10));
    // The marker is straight ahead of the camera, so it lands on the middle of the canvas: 1080 /
    // 2 and 1920 / 2.
    const Vec2 centre = CanvasUtils::PositionInCanvas(marker.GetTransform(), canvas);
    EXPECT_NEAR(centre.x, 540, 1e-2);
    EXPECT_NEAR(centre.y, 960, 1e-2);
    // Added only to have a component to pass. The transform, component and plain position forms
    // must all agree.
    const Engine::Component& onMarker = marker.AddComponent<Engine::Camera>();
    EXPECT_EQ(CanvasUtils::PositionInCanvas(onMarker, canvas), centre);
    EXPECT_EQ(CanvasUtils::PositionInCanvas(Vec3(0, 0, 10), canvas), centre);
    const float halfHeight = 10 * std::tan(glm::radians(30.0f));
    // This point is on the upper edge of the view and maps to 1920, so y grows upwards from the
    // bottom.
    const Vec2 top = CanvasUtils::PositionInCanvas(Vec3(0, halfHeight, 10), canvas);
    EXPECT_NEAR(top.y, 1920, 1e-1);
}

}  // namespace

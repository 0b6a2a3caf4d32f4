// Framing the board with the game camera.

#include <gtest/gtest.h>

#include <memory>

#include "level_test.h"

namespace Testing {
namespace {

using Engine::Vec3;

// The default tolerance leaves room for expected values that the tests round to three or four
// decimals.
void ExpectNear(Vec3 expected, Vec3 actual, float eps = 2e-3f) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

class CameraTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // With a 60 degree view pitched down by 60, the lower edge of the view points straight
        // down and the upper edge 30 degrees below the horizon. The expected positions rest on
        // these two angles.
        camera->SetFieldOfView(60);
        settings.cameraTargetRotation = {60, 0, 0};
        settings.cameraTargetOffset = {0.5f, -1, 2};
    }

    // A box 6 wide and 10 deep, its top 1 above its centre.
    static constexpr Engine::Box3 Box{{1, 0, 3}, {6, 1, 10}};
    // Where the camera aims: the box's centre raised by its height.
    static Vec3 Aim() { return {1, 1, 3}; }
    // Added last to every expected position: it shifts the camera without turning it.
    Vec3 Offset() const { return settings.cameraTargetOffset; }
};

// From 5.774 above the aim, the upper edge of the view lands 5.774 / tan 30 = 10 units ahead,
// which is the box's depth. With the offset the camera ends at (1.5, 5.774, 0).
TEST_F(CameraTest, AWideViewIsPlacedByTheBoardsDepth) {
    camera->SetAspect(1);
    cameraController->SetTarget(Box, settings.Camera(), 0, 0);
    // Depth distance 6.667 beats width distance 5.763; the view axis meets the depth 1.667 short of
    // its middle. The camera stands straight above the near edge, at the aim's height plus 5.774.
    ExpectNear(Aim() + Vec3(0, 5.774f, -5.0f) + Offset(), camera->GetTransform().Position());
    const Vec3 forward = camera->GetTransform().Forward();
    ExpectNear({0, -0.866f, 0.5f}, forward, 1e-4f);
}

TEST_F(CameraTest, APortraitViewIsPlacedByTheBoardsWidth) {
    camera->SetAspect(0.5625f);
    cameraController->SetTarget(Box, settings.Camera(), 0, 0);
    const float d = 10.939f;
    // Now the width sets the distance. Going back 10.939 along the view axis gives 9.473 up and
    // 5.470 towards the viewer; the 1.667 shift stays as in the wide view.
    ExpectNear(Aim() - Vec3(0, -0.866025f, 0.5f) * d + Vec3(0, 0, -1.6667f) + Offset(),
               camera->GetTransform().Position());
}

TEST_F(CameraTest, TheCurrentSettingsReframeAtOnceAndOldOnesNoLonger) {
    camera->SetAspect(1);
    const auto first = settings.Camera();
    cameraController->SetTarget(Box, first, 0, 0);
    const Vec3 wide = camera->GetTransform().Position();

    camera->SetAspect(0.5625f);
    first->OnValueChanged();
    const Vec3 portrait = camera->GetTransform().Position();
    EXPECT_GT(glm::length(portrait - wide), 1);

    const auto second = settings.Camera();
    cameraController->SetTarget(Box, second, 0, 0);
    // Taking new settings must drop the subscription to the old ones. The aspect then changes
    // before the old settings signal, so a leftover subscription would show as a move.
    EXPECT_FALSE(first->ValueChanged().HasSubscribers());
    camera->SetAspect(1);
    first->OnValueChanged();
    ExpectNear(portrait, camera->GetTransform().Position(), 1e-5f);
    second->OnValueChanged();
    ExpectNear(wide, camera->GetTransform().Position(), 1e-5f);
}

TEST_F(CameraTest, AFramingWithTransitionTimesWaitsAndThenGlides) {
    camera->SetAspect(1);
    const Vec3 start = camera->GetTransform().Position();
    cameraController->SetTarget(Box, settings.Camera(), 0.5f, 0.25f);
    // At 1/64 s a frame, 15 frames are 0.234 s, still inside the 0.25 s wait. Another 17 make 0.5
    // s, halfway through the 0.5 s glide.
    Frames(15);
    ExpectNear(start, camera->GetTransform().Position(), 1e-5f);
    Frames(17);
    const Vec3 halfway = camera->GetTransform().Position();
    EXPECT_GT(glm::length(halfway - start), 1);
    Seconds(0.5f);
    ExpectNear(Aim() + Vec3(0, 5.774f, -5.0f) + Offset(), camera->GetTransform().Position());
}

TEST_F(CameraTest, ALevelFramesItsBoardOnce) {
    camera->SetAspect(1);
    Build({"P..c", "....", "...."});
    const Engine::Box3 bounds = level->Field().Bounds();
    EXPECT_EQ(bounds, cameraController->Target());
    const Vec3 framed = camera->GetTransform().Position();
    // Framing the same bounds again with no transition must leave the camera where building the
    // level put it.
    cameraController->SetTarget(bounds, settings.Camera(), 0, 0);
    ExpectNear(framed, camera->GetTransform().Position(), 1e-6f);
}

}  // namespace
}  // namespace Testing

/*
 * Checks that the immediate setters write to the transform at once and leave its other axes alone.
 * One piece goes through position, scale, parenting and rotation in turn, so later expectations
 * build on the earlier steps.
 */
#include "utilities/kit/component_utils.h"

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "engine/transform.h"
#include "tests/common/scene_fixture.h"

using Engine::Vec3;
using Utilities::ComponentUtils;

namespace {

using ComponentUtilsTest = Testing::SceneTest;

TEST_F(ComponentUtilsTest, ImmediateSettersChangeOneThingEach) {
    Engine::Transform& piece = scene->CreateObject("piece").GetTransform();
    Engine::Transform& parent = scene->CreateObject("parent").GetTransform();
    parent.SetPosition(Vec3(0, 10, 0));
    ComponentUtils::SetPosition(piece, Vec3(1, 2, 3));
    ComponentUtils::SetPositionX(piece, 5);
    EXPECT_EQ(piece.Position(), Vec3(5, 2, 3));
    ComponentUtils::SetScale(piece, 2);
    ComponentUtils::SetScaleY(piece, 3);
    EXPECT_EQ(piece.LocalScale(), Vec3(2, 3, 2));
    piece.SetParent(&parent, true);
    // The parent stands at y 10, unrotated and unscaled, so a local y of 1 reads back as world y
    // 11.
    ComponentUtils::SetLocalPositionY(piece, 1);
    EXPECT_NEAR(piece.Position().y, 11, 1e-5f);
    ComponentUtils::SetLocalRotation(piece, Engine::EulerToQuat(Vec3(0, 90, 0)));
    EXPECT_NEAR(piece.EulerAngles().y, 90, 1e-3f);
}

}  // namespace

/*
 * Runs tweens on scene transforms and checks where their steps put them, when they complete and
 * what stays registered. A tween takes its first step inside the call that starts it and, unless
 * it runs on fixed steps, one more per 0.125 s frame, so 0.5 s means one step in the call and
 * three in later frames. Completion follows one frame after the last step. Started tweens are
 * entered in a shared table under the transform's instance ID, where a new tween finds the one of
 * its kind to replace. Several tests end by counting the coroutine frames still alive.
 */
#include "utilities/transform_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scene_object.h"
#include "tests/common/toolkit_test.h"

using Engine::Quat;
using Engine::RoutineHandle;
using Engine::Vec3;
using Engine::WaitInstruction;
using Utilities::CoroutineType;
using Utilities::CoroutineUtils;
using Utilities::TransformUtils;

namespace {

class TransformUtilsTest : public Testing::ToolkitTest {
protected:
    // The expected numbers rest on a new piece standing at the origin with a scale of 1.
    Engine::Transform& Piece(const char* name = "piece") { return scene->CreateObject(name).GetTransform(); }
    // Returns a copy of the table's entries for one transform, so a test has to ask again after a
    // start or stop.
    static std::vector<Utilities::ActiveRoutine> Entries(const Engine::Component& c) {
        return TransformUtils::CurrentActiveRoutines().EntriesOf(c.GetTransform().GetInstanceID());
    }
};

// The coroutine keeps the pointer across the wait, so the counter must outlive it; the tests pass
// a local and run the wait to its end.
Engine::Routine WaitFor(RoutineHandle handle, int* resumed) {
    co_yield WaitInstruction::RoutineEnd(handle);
    ++*resumed;
}

// For results that went through a parent, a turn or a curve, where rounding can rule out exact
// equality.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

}  // namespace

TEST_F(TransformUtilsTest, MovePositionTakesQuarterStepsThenSnapsAndCompletesAFrameLater) {
    Engine::Transform& piece = Piece();
    int done = 0;
    // One step covers 0.125 / 0.5, a quarter of the way, so x is already 1 when this call returns.
    const RoutineHandle h = TransformUtils::MovePosition(piece, Vec3(4, 0, 0), 0.5f, [&] { ++done; });
    int resumed = 0;
    CoroutineUtils::Start(WaitFor(h, &resumed));
    std::vector<float> xs{piece.Position().x};
    for (int i = 0; i < 3; ++i) {
        Frame();
        xs.push_back(piece.Position().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4}));
    // The target is reached, but the tween still waits one more frame before it snaps and reports.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(resumed, 0);
    piece.SetPosition(Vec3(9, 9, 9));  // whatever happens in between, the end snaps to the target
    Frame();
    EXPECT_EQ(piece.Position(), Vec3(4, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(resumed, 1) << "a waiter resumes in the snap frame";
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(TransformUtilsTest, AMultiplierScalesTweenTimeAndZeroHoldsTheTween) {
    Engine::Transform& piece = Piece();
    // The tween shares this value and reads it again as it runs, so a change made midway takes
    // effect. At 0.5 a frame adds 0.0625 s of tween time, an eighth of the duration and so 1 of
    // the 8 units.
    auto pace = std::make_shared<Utilities::Reference<float>>(0.5f);
    int done = 0;
    const RoutineHandle h = TransformUtils::MovePosition(
        piece, Vec3(8, 0, 0), 0.5f, [&] { ++done; }, pace);
    EXPECT_FLOAT_EQ(piece.Position().x, 1);
    Frames(3);
    EXPECT_FLOAT_EQ(piece.Position().x, 4);

    pace->SetValue(0);
    Frames(5);
    EXPECT_FLOAT_EQ(piece.Position().x, 4) << "a multiplier of 0 moves nothing";
    EXPECT_TRUE(h.IsRunning()) << "and does not end the tween";

    pace->SetValue(0.5f);
    Frames(4);  // eight motion steps in all
    EXPECT_FLOAT_EQ(piece.Position().x, 8);
    EXPECT_EQ(done, 0);
    Frame();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TransformUtilsTest, AFixedStepTweenAdvancesByTheFixedStepLength) {
    Engine::Transform& piece = Piece();
    // The routine is built and started by hand here; the next-to-last argument selects fixed
    // steps.
    CoroutineUtils::Start(TransformUtils::MovePositionIEnumerator(&piece, false, Vec3(1, 0, 0), 1.0f, nullptr,
                                                                  Utilities::LerpType::Linear, {}, true, {}));
    EXPECT_FLOAT_EQ(piece.Position().x, 0.125f) << "the first step, inside the start, uses the frame delta";
    Frame();  // six fixed steps of 0.02 s fall in this frame
    // With a distance of 1 over 1 s, x equals the tween time: 0.125 + 0.12 = 0.245.
    EXPECT_NEAR(piece.Position().x, 0.125f + 6 * 0.02f, 1e-4f);
}

TEST_F(TransformUtilsTest, AZeroDurationTweenIsDoneWhenTheCallReturns) {
    Engine::Transform& piece = Piece();
    int done = 0;
    // With no duration the target is set and the action run inside the call. The handle that comes
    // back is empty, so there is nothing left to wait for or stop.
    EXPECT_TRUE(TransformUtils::MovePosition(piece, Vec3(1, 2, 3), 0, [&] { ++done; }).Empty());
    EXPECT_EQ(piece.Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(TransformUtils::MovePositionZ(piece, 7, 0, [&] { ++done; }).Empty());
    EXPECT_EQ(piece.Position(), Vec3(1, 2, 7));
    EXPECT_TRUE(TransformUtils::MoveScale(piece, Vec3(2, 3, 4), 0, [&] { ++done; }).Empty());
    EXPECT_EQ(piece.LocalScale(), Vec3(2, 3, 4)) << "a scale tween with no duration sets its target at once";
    EXPECT_EQ(done, 3);
    const Quat turned = Engine::EulerToQuat(Vec3(0, 90, 0));
    EXPECT_TRUE(TransformUtils::MoveRotation(piece, turned, 0).Empty());
    EXPECT_EQ(piece.Rotation(), turned);
}

TEST_F(TransformUtilsTest, ATweenOfTheSameKindReplacesTheRunningOneAndOtherKindsRunBeside) {
    Engine::Transform& piece = Piece();
    int firstDone = 0;
    TransformUtils::MovePosition(piece, Vec3(4, 0, 0), 0.5f, [&] { ++firstDone; });
    Frame();  // x = 2
    const RoutineHandle y = TransformUtils::MovePositionY(piece, 1.0f, 0.5f, Engine::Curve());
    EXPECT_FLOAT_EQ(piece.Position().x, 2) << "a Y tween does not stop the position tween";
    int secondDone = 0;
    // The start point is read afresh at (2, 0, 0), and z has 4 to go, so the first quarter brings
    // it to 1.
    const RoutineHandle second = TransformUtils::MovePosition(piece, Vec3(2, 0, 4), 0.5f, [&] { ++secondDone; });
    EXPECT_FLOAT_EQ(piece.Position().z, 1) << "the new tween moves on from where the old one stopped";
    EXPECT_TRUE(y.IsRunning());
    EXPECT_EQ(Entries(piece).size(), 2u);
    Frames(6);
    EXPECT_EQ(firstDone, 0) << "a replaced tween never runs its completion action";
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(second.IsRunning());
    // One entry belongs to the Y tween and one to the second position tween; the first position
    // tween lost its entry when it was replaced.
    EXPECT_EQ(Entries(piece).size(), 2u) << "entries of ended tweens stay until replaced or stopped";
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(TransformUtilsTest, AReplacedTweenReadsAsStoppedAndItsWaiterGoesOnNextFrame) {
    Engine::Transform& piece = Piece();
    Engine::Transform& watched = Piece("watched");
    const RoutineHandle plain = TransformUtils::MovePosition(piece, Vec3(4, 0, 0), 0.5f);
    const RoutineHandle waitedOn = TransformUtils::MovePosition(watched, Vec3(4, 0, 0), 0.5f);
    int resumed = 0;
    CoroutineUtils::Start(WaitFor(waitedOn, &resumed));

    // Starts from (1, 0, 0), where the first step of the old tween left the piece: x holds still
    // and z gains a quarter of 4.
    const RoutineHandle next = TransformUtils::MovePosition(piece, Vec3(1, 0, 4), 0.5f);
    EXPECT_FALSE(plain.IsRunning());
    EXPECT_TRUE(next.IsRunning());
    EXPECT_NE(plain, next);
    EXPECT_FLOAT_EQ(piece.Position().z, 1) << "moves on from where the replaced tween stopped";

    TransformUtils::MovePosition(watched, Vec3(0, 0, 4), 0.5f);
    EXPECT_FALSE(waitedOn.IsRunning());
    EXPECT_EQ(resumed, 0);
    Frame();
    EXPECT_EQ(resumed, 1) << "the waiter of a stopped tween resumes in the next frame";
    // Left alive are the two tweens that took over; the replaced ones and the waiter have released
    // their frames.
    EXPECT_EQ(ExtraFrames(), 2u);
}

TEST_F(TransformUtilsTest, ASingleCoordinateTweenLeavesTheOthersToOtherCodeAndIsNotSnapped) {
    Engine::Transform& piece = Piece();
    int done = 0;
    TransformUtils::MovePositionY(piece, 2.0f, 0.5f, Engine::Curve(), [&] { ++done; });
    for (int i = 1; i <= 3; ++i) {
        // Written between two steps of the tween: if it put back a whole stored position, the next
        // frame would undo this x.
        TransformUtils::SetPositionX(piece, static_cast<float>(10 * i));
        Frame();
        EXPECT_FLOAT_EQ(piece.Position().x, static_cast<float>(10 * i)) << "x follows the other code exactly";
    }
    EXPECT_FLOAT_EQ(piece.Position().y, 2.0f) << "reached through the interpolation at k = 1";
    // Takes y off the target after the last step, which tells a plain finish from one that writes
    // the target again.
    TransformUtils::SetPositionY(piece, 5);
    Frame();
    EXPECT_EQ(done, 1) << "completes one frame after the step that reached the target";
    EXPECT_FLOAT_EQ(piece.Position().y, 5) << "no snap";
}

TEST_F(TransformUtilsTest, ASingleCoordinateTweenLeavesTheOtherCoordinatesBitForBit) {
    // At k = 1/3 and 2/3, v * (1 - k) + v * k is not v for these values.
    Engine::Transform& piece = Piece();
    piece.SetPosition(Vec3(0.1f, 0, 3.7f));
    Engine::Transform& local = Piece("local");
    local.SetParent(&piece, false);
    local.SetLocalPosition(Vec3(3.7f, 0.1f, 0));
    // 0.375 s is three steps, with k = 1/3, 2/3 and 1. The loop looks at the result of each and
    // once more after completion.
    TransformUtils::MovePositionY(piece, 1.0f, 0.375f, Engine::Curve());
    TransformUtils::MoveLocalPositionZ(local, 2.0f, 0.375f);
    for (int i = 0; i < 4; ++i) {
        // Needs EXPECT_EQ, since EXPECT_FLOAT_EQ accepts a difference of up to 4 ULPs and would
        // let the rounding through.
        EXPECT_EQ(piece.Position().x, 0.1f);
        EXPECT_EQ(piece.Position().z, 3.7f);
        EXPECT_EQ(local.LocalPosition().x, 3.7f);
        EXPECT_EQ(local.LocalPosition().y, 0.1f);
        Frame();
    }
    EXPECT_EQ(piece.Position().y, 1.0f);
    EXPECT_EQ(local.LocalPosition().z, 2.0f);
}

TEST_F(TransformUtilsTest, TweensWithoutASnapEndExactlyOnTheirTarget) {
    Engine::Transform& piece = Piece();
    piece.SetPosition(Vec3(0, 1, 0));
    piece.SetLocalScale(Vec3(1));
    TransformUtils::MovePositionY(piece, 0.07f, 0.5f, Engine::Curve());
    TransformUtils::MoveScale(piece, Vec3(0.07f), 0.5f, nullptr);
    // Three frames bring k to 1 and the fourth completes. No later write corrects y, so the
    // interpolation itself has to yield the target at k = 1.
    Frames(4);
    EXPECT_EQ(piece.Position().y, 0.07f) << "1 + (0.07 - 1) * 1 would be a rounding step short";
    EXPECT_EQ(piece.LocalScale(), Vec3(0.07f));
}

TEST_F(TransformUtilsTest, LocalTweensMoveTheLocalPlacementUnderAParent) {
    Engine::Transform& parent = Piece("parent");
    parent.SetPosition(Vec3(10, 0, 0));
    Engine::Transform& child = Piece("child");
    child.SetParent(&parent, false);
    TransformUtils::MoveLocalPosition(child, Vec3(0, 0, 4), 0.5f);
    // Started second, so its step lands after that of the position tween in the same frame. The
    // other way round, the whole-position write would leave y at 0.
    TransformUtils::MoveLocalPositionY(child, 4, 0.5f);
    Frames(3);
    EXPECT_EQ(child.LocalPosition(), Vec3(0, 4, 4)) << "both at k = 1";
    ExpectNear(child.Position(), Vec3(10, 4, 4));
    // The position tween writes its full target once more, while the Y tween finishes without
    // writing.
    Frame();
    EXPECT_EQ(child.LocalPosition(), Vec3(0, 0, 4)) << "the whole-position snap runs later and overwrites y";
}

TEST_F(TransformUtilsTest, ScaleTweenFollowsItsCurveBeyondTheTargetAndMirrorsItWhenShrinking) {
    Engine::Transform& piece = Piece();
    const Engine::Curve overshoot({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    int done = 0;
    TransformUtils::MoveScale(piece, Vec3(2), 1.0f, overshoot, [&] { ++done; });
    // Four of eight steps are done. The curve gives 1.2 here, so the scale is 1 + (2 - 1) * 1.2 =
    // 2.2, past the target.
    Frames(3);  // u = 0.5
    ExpectNear(piece.LocalScale(), Vec3(2.2f), "the factor is not clamped");
    Frames(4);
    ExpectNear(piece.LocalScale(), Vec3(2));
    Frame();
    EXPECT_EQ(done, 1);

    // A rising curve on a shrinking scale is played mirrored: 1 - curve(1 - u).
    const Engine::Curve slowStart({{0, 0, 0, 0}, {0.5f, 0.1f, 0, 0}, {1, 1, 0, 0}});
    Engine::Transform& grows = Piece("grows");
    Engine::Transform& shrinks = Piece("shrinks");
    shrinks.SetLocalScale(Vec3(2));
    TransformUtils::MoveScale(grows, Vec3(2), 1.0f, slowStart, nullptr);
    // Halfway, the mirrored factor is 1 - curve(0.5) = 0.9, so the scale is 2 - 0.9 = 1.1, the
    // size the growing piece has at that moment. Shrinking thus looks like the growth played
    // backwards.
    TransformUtils::MoveScale(shrinks, Vec3(1), 1.0f, slowStart, nullptr);
    Frames(3);
    ExpectNear(grows.LocalScale(), Vec3(1.1f));
    ExpectNear(shrinks.LocalScale(), Vec3(1.1f));

    Engine::Transform& uniform = Piece("uniform");
    // A plain number stands for the same target on x, y and z; 0.25 s is one step here and one in
    // the next frame.
    TransformUtils::MoveScale(uniform, 2, 0.25f, nullptr);
    Frames(2);
    EXPECT_EQ(uniform.LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TransformUtilsTest, ATweenWhoseTransformIsDestroyedEndsQuietly) {
    Engine::Transform& scaled = Piece("scaled");
    Engine::Transform& moved = Piece("moved");
    int done = 0;
    TransformUtils::MoveScale(scaled, Vec3(3), 0.5f, [&] { ++done; });
    TransformUtils::MovePosition(moved, Vec3(3), 0.5f, [&] { ++done; });
    // Destruction waits for the end of the frame, so the tweens still find their transforms until
    // then and must notice the loss afterwards.
    scene->Destroy(scaled.GetSceneObject());
    scene->Destroy(moved.GetSceneObject());
    Frame();  // the objects go at the end of this frame
    // More frames than 0.5 s needs, so a tween that had run on would have called its action by
    // now.
    Frames(5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(TransformUtilsTest, StoppingAllTweensOfATransformStopsEveryKindAndForgetsItsEntries) {
    Engine::Transform& piece = Piece();
    Engine::Transform& other = Piece("other");
    int done = 0;
    TransformUtils::MovePosition(piece, Vec3(4, 0, 0), 0.5f, [&] { ++done; });
    TransformUtils::MoveScale(piece, Vec3(2), 0.5f, [&] { ++done; });
    const RoutineHandle keeps = TransformUtils::MovePosition(other, Vec3(4, 0, 0), 0.5f);
    Frame();
    TransformUtils::StopAllTransformCoroutines(piece);
    EXPECT_TRUE(Entries(piece).empty());
    EXPECT_FLOAT_EQ(piece.Position().x, 2) << "a stopped tween stays where its last step put it";
    EXPECT_TRUE(keeps.IsRunning());
    // Long enough for the tween on the other transform to finish, so the zero count below covers
    // its frame as well as the two stopped ones.
    Frames(5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(TransformUtilsTest, StoppingOneRegisteredTweenNeedsItsEntry) {
    Engine::Transform& piece = Piece();
    Engine::Transform& other = Piece("other");
    const RoutineHandle h = TransformUtils::MoveRotation(piece, Engine::EulerToQuat(Vec3(0, 90, 0)), 1.0f);
    // The lookup goes by transform: there is no entry for h under the other one, so the call
    // throws and leaves the tween running.
    EXPECT_THROW(TransformUtils::StopCoroutine(other, h), std::invalid_argument);
    EXPECT_TRUE(h.IsRunning());
    TransformUtils::StopCoroutine(piece, h);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Entries(piece).empty());
    // The first stop removed the entry, so a second stop of the same handle fails like an unknown
    // one.
    EXPECT_THROW(TransformUtils::StopCoroutine(piece, h), std::invalid_argument);
}

TEST_F(TransformUtilsTest, EntriesWithEmptyHandlesGoAtTheNextStartOfAnyTween) {
    Engine::Transform& piece = Piece();
    Engine::Transform& other = Piece("other");
    TransformUtils::MovePosition(piece, Vec3(1), 0);
    // The instant tween is over, yet its entry stays, holding the empty handle that the call
    // returned.
    ASSERT_EQ(Entries(piece).size(), 1u);
    EXPECT_TRUE(Entries(piece)[0].handle.Empty());
    EXPECT_EQ(Entries(piece)[0].coroutineType, CoroutineType::Position);
    // Starting a tween clears such entries across transforms, not just for the one it moves.
    TransformUtils::MoveScale(other, Vec3(2), 0.5f, nullptr);
    EXPECT_TRUE(Entries(piece).empty());
}

TEST_F(TransformUtilsTest, ATweenStartedInsideAnotherOfItsKindsFirstStepKeepsBothRegistered) {
    Engine::Transform& piece = Piece();
    // The completion action of an instant tween starts the next one of the same kind.
    TransformUtils::MovePosition(piece, Vec3(1, 0, 0), 0,
                                 [&] { TransformUtils::MovePosition(piece, Vec3(2, 0, 0), 0.5f); });
    // The inner tween starts and registers while the outer call is still running. The outer call
    // then adds its own entry, with an empty handle, and does not replace the inner one.
    EXPECT_EQ(Entries(piece).size(), 2u);
    // Drops the empty entry and stops the inner tween, which leaves one entry and one live frame,
    // both of the new tween.
    TransformUtils::MovePosition(piece, Vec3(0), 0.5f);
    EXPECT_EQ(Entries(piece).size(), 1u) << "the inner tween was replaced too";
    EXPECT_EQ(ExtraFrames(), 1u);
}

TEST_F(TransformUtilsTest, AnUnknownLerpTypeFailsInsideTheStart) {
    Engine::Transform& piece = Piece();
    // Building the routine runs none of its body, so this line can stand outside the try; the bad
    // value surfaces inside Start.
    Engine::Routine bad = TransformUtils::MovePositionIEnumerator(&piece, false, Vec3(1), 0.5f, nullptr,
                                                                  static_cast<Utilities::LerpType>(7), {}, false, {});
    try {
        CoroutineUtils::Start(std::move(bad));
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "lerpType");
    }
    // A coroutine that ends by an exception must release its frame too.
    EXPECT_EQ(ExtraFrames(), 0u);
}

TEST_F(TransformUtilsTest, RotationTweensInterpolateAndSnapToTheirTarget) {
    Engine::Transform& piece = Piece();
    const Quat target = Engine::EulerToQuat(Vec3(0, 90, 0));
    TransformUtils::MoveRotation(piece, target, 0.5f);
    Frame();  // k = 0.5
    EXPECT_NEAR(glm::length(piece.Rotation()), 1.0f, 1e-5f) << "the interpolation is normalised";
    EXPECT_NEAR(piece.EulerAngles().y, 45.0f, 1.0f);
    // These frames bring k to 0.75, then 1, then the snap, which writes the target itself and so
    // allows an exact comparison.
    Frames(3);
    EXPECT_EQ(piece.Rotation(), target);

    Engine::Transform& local = Piece("local");
    local.SetParent(&piece, false);
    TransformUtils::RotateLocal(local, target, 0.25f);
    Frames(2);
    EXPECT_EQ(local.LocalRotation(), target);
}

TEST_F(TransformUtilsTest, RotateAroundTurnsExactlyItsAngleAndNeverPast) {
    Engine::Transform& piece = Piece();
    piece.SetPosition(Vec3(1, 0, 0));
    Engine::Transform& reference = Piece("reference");
    reference.SetPosition(Vec3(1, 0, 0));
    // One direct turn gives the expected place, so the test need not assume which way a positive
    // angle goes.
    reference.RotateAround(Vec3(0), Vec3(0, 1, 0), 90);

    // 450 degrees per second: 56.25 in the first step, the remaining 33.75 in the second.
    const RoutineHandle h = TransformUtils::RotateAround(piece, Vec3(0), Vec3(0, 1, 0), 90, 0.2f);
    // Takes the shortened second step; another full one would bring the total to 112.5 degrees.
    Frame();
    ExpectNear(piece.Position(), reference.Position());
    EXPECT_TRUE(h.IsRunning());
    Frame();
    EXPECT_FALSE(h.IsRunning());
    ExpectNear(piece.Position(), reference.Position(), "no step turns past the angle");

    EXPECT_TRUE(TransformUtils::RotateAround(piece, Vec3(0), Vec3(0, 1, 0), -30, 1).Empty());
    ExpectNear(piece.Position(), reference.Position(), "a negative angle turns nothing");

    // Both pieces already stand at 90 degrees, so they go on from there by the same 45.
    reference.RotateAround(Vec3(0), Vec3(0, 1, 0), 45);
    EXPECT_TRUE(TransformUtils::RotateAround(piece, Vec3(0), Vec3(0, 1, 0), 45, 0).Empty());
    ExpectNear(piece.Position(), reference.Position(), "no duration turns the whole angle at once");
}

TEST(LerpTypeTest, SphericalInterpolationTurnsBetweenDirectionsAndBlendsLengths) {
    using Utilities::Interpolate;
    using Utilities::LerpType;
    // The lengths 1 and 2 blend to 1.5 and the direction turns 45 degrees, so x and y are both 1.5
    // * 0.70711 = 1.06066.
    ExpectNear(Interpolate(Vec3(1, 0, 0), Vec3(0, 2, 0), 0.5f, LerpType::Spherical), Vec3(1.06066f, 1.06066f, 0));
    // k is limited to 1 here, so the result is the end vector and does not turn past it.
    ExpectNear(Interpolate(Vec3(1, 0, 0), Vec3(0, 2, 0), 1.5f, LerpType::Spherical), Vec3(0, 2, 0));
    // Opposite directions do not settle the plane of the turn, so the checks leave y and z open
    // and look at x and the length.
    const Vec3 across = Interpolate(Vec3(1, 0, 0), Vec3(-1, 0, 0), 0.5f, LerpType::Spherical);
    EXPECT_NEAR(across.x, 0, 1e-5f) << "opposite directions turn about some square axis";
    EXPECT_NEAR(glm::length(across), 1, 1e-5f);
    // A zero vector has no direction to turn from; the result is the straight halfway point.
    ExpectNear(Interpolate(Vec3(0), Vec3(2, 0, 0), 0.5f, LerpType::Spherical), Vec3(1, 0, 0));
    ExpectNear(Interpolate(Vec3(1, 0, 0), Vec3(3, 0, 0), -1, LerpType::Linear), Vec3(1, 0, 0), "k is clamped");

    // The constructor takes w first, so this is the rotation that turns nothing.
    const Quat a(1, 0, 0, 0);
    const Quat b = Engine::EulerToQuat(Vec3(0, 90, 0));
    // Blending towards -b without flipping its sign would go the long way, through 270 degrees,
    // and the angle would read 135.
    const Quat mid = Interpolate(a, -b, 0.5f, LerpType::Linear);  // -b is the same turn as b
    EXPECT_NEAR(glm::angle(mid), glm::radians(45.0f), 1e-4f) << "the shorter way round";
    EXPECT_NEAR(glm::angle(Interpolate(a, b, 0.5f, LerpType::Spherical)), glm::radians(45.0f), 1e-4f);
    EXPECT_THROW(Interpolate(a, b, 0.5f, static_cast<LerpType>(2)), std::out_of_range);
}

TEST_F(TransformUtilsTest, ImmediateSettersChangeOneThingEach) {
    Engine::Transform& piece = Piece();
    Engine::Transform& parent = Piece("parent");
    parent.SetPosition(Vec3(0, 10, 0));
    piece.SetPosition(Vec3(1, 2, 3));
    TransformUtils::SetPositionX(piece, 5);
    TransformUtils::SetPositionZ(piece, 6);
    EXPECT_EQ(piece.Position(), Vec3(5, 2, 6));
    piece.SetLocalScale(Vec3(2));
    TransformUtils::SetScaleY(piece, 3);
    TransformUtils::SetScaleZ(piece, 4);
    EXPECT_EQ(piece.LocalScale(), Vec3(2, 3, 4));
    // To hold the world place, the local y becomes 2 - 10 = -8.
    TransformUtils::SetParent(piece, parent, true);
    ExpectNear(piece.Position(), Vec3(5, 2, 6), "the world placement stays");
    // Replaces that -8 by 1, so the world y becomes 10 + 1 = 11.
    TransformUtils::SetLocalPositionY(piece, 1);
    ExpectNear(piece.Position(), Vec3(5, 11, 6));
    // The local (5, 1, 6) is kept and, with no parent to add 10, is now the world position too.
    TransformUtils::SetParent(piece, nullptr, false);
    ExpectNear(piece.Position(), Vec3(5, 1, 6), "the local placement stays");
}

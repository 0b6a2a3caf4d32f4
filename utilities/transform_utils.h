#pragma once
// Tweens of a transform's position, rotation and scale, each a routine on the global host, plus
// small immediate setters. Every tween start goes through the registry: a new tween replaces the
// one of the same kind still running on the same transform (the old one stops where it is and
// its completion action never runs); tweens of different kinds run side by side.
//
// A transform is a component whose transform is itself, so every operation takes either a
// transform or any component (then its object's transform). Tweens run on the global host, not
// on the moved object: deactivating the object does not stop them, so objects that may be
// moving stop their own tweens when they are disabled.
//
// A multiplier (a shared float Reference read in every step) scales the passing of tween time,
// not the distance: at a steady multiplier m a tween takes time / m seconds, and 0 holds it.
//
// Decided here:
// - Every tween ends quietly, without its completion action, at the first step after its
//   transform was destroyed: no tween ever writes to a destroyed transform.
// - A scale tween with a duration of 0 or less sets the target scale at once, then runs its
//   completion action, like the position and rotation tweens.
// - RotateAround never turns past its angle: the last step turns only the rest. With an angle
//   of 0 or less it turns nothing; with a duration of 0 or less it turns the whole angle at once.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/curve.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "utilities/active_routine_registry.h"
#include "utilities/coroutine_type.h"
#include "utilities/coroutine_utils.h"
#include "utilities/lerp_type.h"

namespace Utilities {

class TransformUtils {
public:
    using Component = Engine::Component;
    using Handle = Engine::RoutineHandle;
    using Vec3 = Engine::Vec3;
    using Quat = Engine::Quat;
    using Curve = Engine::Curve;

    // World position (kind Position).
    static Handle MovePosition(Component& t, Vec3 newPos, float time);
    static Handle MovePosition(Component& t, Vec3 newPos, float time, Action callback);
    static Handle MovePosition(Component& t, Vec3 newPos, float time, Action callback, FloatReference multiplier);
    static Handle MovePosition(Component& m, Vec3 newPos, float time, FloatReference multiplier);
    static Handle MovePosition(Component& t, Vec3 newPos, float time, Curve curve);
    static Handle MovePosition(Component& t, Vec3 newPos, float time, Curve curve, Action callback);
    static Handle MoveLocalPosition(Component& t, Vec3 newPos, float time);
    static Handle MoveLocalPosition(Component& t, Vec3 newPos, float time, Curve curve);

    // One coordinate (kinds PositionX, PositionY, PositionZ); the other two follow whatever
    // other code does to them during the tween.
    static Handle MovePositionX(Component& t, float newX, float time);
    static Handle MovePositionX(Component& t, float newX, float time, Curve curve);
    static Handle MovePositionX(Component& t, float newX, float time, Action callback);
    static Handle MovePositionX(Component& t, float newX, float time, Curve curve, Action callback);
    static Handle MovePositionY(Component& t, float newY, float time, Curve curve);
    static Handle MovePositionY(Component& t, float newY, float time, Curve curve, Action postExecute);
    static Handle MovePositionY(Component& m, float newY, float time, Action postExecute);
    static Handle MovePositionY(Component& m, float newY, float time, FloatReference multiplier, Action postExecute);
    static Handle MovePositionZ(Component& t, float newZ, float time, Curve curve);
    static Handle MovePositionZ(Component& t, float newZ, float time, Action callback);
    static Handle MoveLocalPositionX(Component& t, float newX, float time);
    static Handle MoveLocalPositionY(Component& t, float newY, float time);
    static Handle MoveLocalPositionY(Component& t, float newY, float time, Curve curve);
    static Handle MoveLocalPositionZ(Component& t, float newZ, float time);

    // Rotation (kind Rotation).
    static Handle MoveRotation(Component& t, Quat newRot, float time);
    static Handle RotateLocal(Component& t, Quat newRot, float time);
    static Handle RotateAround(Component& t, Vec3 pos, Vec3 axis, float angle, float time);

    // Local scale (kind Scale).
    static Handle MoveScale(Component& t, Vec3 scale, float time, Action postExecute);
    static Handle MoveScale(Component& c, float scale, float time, Action postExecute);
    static Handle MoveScale(Component& t, Vec3 scale, float time, Curve curve, Action postExecute);

    // The world position tween as a routine that is neither registered nor started.
    static Engine::Routine MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Curve curve);
    static Engine::Routine MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Action postExecute);
    static Engine::Routine MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Curve curve,
                                                   Action postExecute);
    static Engine::Routine MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Action postExecute,
                                                   FloatReference multiplier);

    // The tween routines behind the operations. The first motion happens in the first step,
    // with that frame's delta; the step in which the tween time is used up writes the value at
    // k = 1; one frame later the position and rotation tweens snap to the target exactly and the
    // tween ends (a waiter resumes right after that snap).
    static Engine::Routine MovePositionIEnumerator(Engine::Ref<Engine::Transform> objectTransform, bool local,
                                                   Vec3 newPosition, float time, FloatReference multiplier,
                                                   LerpType lerpType, Curve curve, bool isFixedUpdate,
                                                   Action postExecute);
    // The factor is not clamped: a curve that overshoots 1 makes the scale overshoot b. No
    // multiplier and no final snap.
    static Engine::Routine LerpScale(Engine::Ref<Engine::Transform> objectTransform, Vec3 b, float time, Curve curve,
                                     Action postExecute);
    static Engine::Routine LerpRotation(Engine::Ref<Engine::Transform> objectTransform, bool local, Quat newRotation,
                                        float time, LerpType lerpType, Curve curve, FloatReference floatMultiplier);

    // Stops one registered tween of the transform; throws std::invalid_argument if there is none.
    static void StopCoroutine(Component& t, Handle handle);
    // Stopped tweens stay where their last step put them and run no completion action.
    static void StopAllTransformCoroutines(Component& t);
    static ActiveRoutineRegistry& CurrentActiveRoutines();

    static void SetParent(Component& c, Engine::Transform* parent, bool worldPositionStays);
    static void SetParent(Component& c, Component& parent, bool worldPositionStays);
    // Each reads the vector, replaces one coordinate and writes it back; scale is local scale.
    static void SetScaleX(Component& t, float value);
    static void SetScaleY(Component& t, float value);
    static void SetScaleZ(Component& t, float value);
    static void SetPositionX(Component& t, float value);
    static void SetPositionY(Component& t, float value);
    static void SetPositionZ(Component& t, float value);
    static void SetLocalPositionX(Component& t, float value);
    static void SetLocalPositionY(Component& t, float value);
    static void SetLocalPositionZ(Component& t, float value);

private:
    static Handle StartActiveCoroutine(Engine::Transform& transform, Engine::Routine routine, CoroutineType kind);
    static Handle StartTween(Engine::Transform& tr, CoroutineType kind, Engine::PositionTween&& tween,
                             FloatReference multiplier);
    static Handle StartPosition(Component& t, bool local, Vec3 target, float time, FloatReference multiplier,
                                Curve curve, Action postExecute);
    // index 0, 1, 2 is x, y, z.
    static Handle StartElement(Component& t, bool local, float target, int32_t index, float time,
                               FloatReference multiplier, Curve curve, Action postExecute);
    static Engine::Routine RotateAroundRoutine(Engine::Ref<Engine::Transform> tr, Vec3 pos, Vec3 axis, float angle,
                                               float time);
};

}  // namespace Utilities

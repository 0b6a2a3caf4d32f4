/*
 * Moves, turns and scales transforms, over time or at once. Operations that return a handle
 * register under the transform's instance id and a CoroutineType: position operations build an
 * Engine::PositionTween and go through StartTween, rotation and scale operations pass one of the
 * coroutines below to StartActiveCoroutine. The MovePositionIEnumerator overloads only return a
 * routine, which the caller has to run. The coroutines share one pattern: write a step, wait, then
 * look the transform up again before touching it. The setters at the end write immediately and do
 * not go through the registry.
 */
#include "utilities/transform_utils.h"

#include <algorithm>

#include "engine/time.h"

namespace Utilities {

using Engine::Routine;
using Engine::Transform;
using Handle = Engine::RoutineHandle;

namespace {

// A tween must use the same local flag for its reads and writes, so that start, target and written
// value lie in one space.
Engine::Vec3 ReadPosition(const Transform& t, bool local) { return local ? t.LocalPosition() : t.Position(); }

void WritePosition(Transform& t, bool local, Engine::Vec3 p) {
    if (local) {
        t.SetLocalPosition(p);
    } else {
        t.SetPosition(p);
    }
}

Engine::Quat ReadRotation(const Transform& t, bool local) { return local ? t.LocalRotation() : t.Rotation(); }

void WriteRotation(Transform& t, bool local, Engine::Quat q) {
    if (local) {
        t.SetLocalRotation(q);
    } else {
        t.SetRotation(q);
    }
}

// Turns elapsed time into the interpolation factor: 0.5 s of 2 s gives 0.25, which a curve then
// reshapes and an empty curve leaves linear. The callers enter their loops only with time above 0,
// so the division is defined. The curve's result is not clamped here.
float EasedFactor(float elapsed, float time, const Engine::Curve& curve) {
    const float k = elapsed / time;
    return curve.Empty() ? k : curve.Evaluate(k);
}

// Called again at every step, so a change of the multiplier takes effect in the middle of a tween.
// At 2, a frame of 0.02 s counts as 0.04 s; without a multiplier the pace is 1.
float Pace(const FloatReference& multiplier) { return multiplier ? multiplier->Value() : 1.0f; }

Engine::PlainWait StepWait(bool isFixedUpdate) {
    return isFixedUpdate ? Engine::Wait::FixedStep() : Engine::Wait::NextFrame();
}

}  // namespace

// ---- registry --------------------------------------------------------------------------------

ActiveRoutineRegistry& TransformUtils::CurrentActiveRoutines() {
    // Created on first use and shared by all operations here, so what one of them starts can be
    // stopped through another.
    static ActiveRoutineRegistry registry;
    return registry;
}

Handle TransformUtils::StartActiveCoroutine(Transform& transform, Routine routine, CoroutineType kind) {
    // The key is the instance id and not the address, the same one that StartTween and both stop
    // methods use.
    return CurrentActiveRoutines().StartActiveCoroutine(transform.GetInstanceID(), kind, std::move(routine));
}

void TransformUtils::StopCoroutine(Component& t, Handle handle) {
    CurrentActiveRoutines().StopCoroutine(t.GetTransform().GetInstanceID(), handle);
}

void TransformUtils::StopAllTransformCoroutines(Component& t) {
    CurrentActiveRoutines().StopAllTransformCoroutines(t.GetTransform().GetInstanceID());
}

// ---- the tween routines ----------------------------------------------------------------------

Routine TransformUtils::MovePositionIEnumerator(Engine::Ref<Transform> objectTransform, bool local, Vec3 newPosition,
                                                float time, FloatReference multiplier, LerpType lerpType, Curve curve,
                                                bool isFixedUpdate, Action postExecute) {
    // The parameters are held by value, so they live in the coroutine's own frame across the
    // waits; a plain reference to a caller's local could be gone by the next step.
    Transform* tr = objectTransform.Get();
    if (!tr) co_return;
    if (time > 0) {
        // Read once, before the first write. Each step interpolates from this fixed point, so
        // rounding does not add up, and a position written by other code during the tween is
        // overwritten at the next step.
        const Vec3 start = ReadPosition(*tr, local);
        float elapsed = 0;
        while (elapsed < time) {
            // Capped so that the last factor before easing is exactly 1: with time 1, 0.9 plus a
            // frame of 0.2 becomes 1, not 1.1. A multiplier of 0 holds the transform in place and
            // keeps the routine waiting.
            elapsed = std::min(time, elapsed + Engine::Time::DeltaTime() * Pace(multiplier));
            WritePosition(*tr, local, Interpolate(start, newPosition, EasedFactor(elapsed, time, curve), lerpType));
            co_yield StepWait(isFixedUpdate);
            // The transform may have been destroyed during the wait, so the old pointer must not
            // be used. In that case the routine ends without calling postExecute.
            tr = objectTransform.Get();
            if (!tr) co_return;
        }
    }
    // Lands exactly on the target. This is the only write when time is 0 or less, and it also
    // corrects a curve that does not end at 1. After a timed move it comes one wait later than the
    // last step, just ahead of the callback.
    WritePosition(*tr, local, newPosition);
    if (postExecute) postExecute();
}

Routine TransformUtils::LerpScale(Engine::Ref<Transform> objectTransform, Vec3 b, float time, Curve curve,
                                  Action postExecute) {
    Transform* tr = objectTransform.Get();
    if (!tr) co_return;
    // Handled apart because the loop divides by time; the callback still runs.
    if (time <= 0) {
        tr->SetLocalScale(b);
        if (postExecute) postExecute();
        co_return;
    }
    const Vec3 a = tr->LocalScale();
    // A falling curve used on a growing scale (or a rising one on a shrinking scale) is played
    // mirrored, so that the designer's ease keeps its feel in both directions.
    bool reversed = false;
    // Only the first and last key decide whether the curve rises or falls, and the vector lengths
    // decide whether the scale grows or shrinks. From (1, 3, 1) to (3, 1, 1) both lengths are
    // equal, so the curve is played as it is.
    if (!curve.Empty()) {
        const float first = curve.Keys().front().value;
        const float last = curve.Keys().back().value;
        const float from = glm::length(a);
        const float to = glm::length(b);
        reversed = (first > last && from < to) || (first < last && from > to);
    }
    float elapsed = 0;
    while (elapsed < time) {
        elapsed = std::min(time, elapsed + Engine::Time::DeltaTime());
        const float u = elapsed / time;
        float k = u;
        // Mirroring runs the curve backwards and upside down. With a curve that yields the square
        // of its input, a shrinking scale at u = 0.25 gets 1 - 0.75 * 0.75 = 0.4375 instead of
        // 0.0625; a curve from 0 to 1 still gives 0 at the start and 1 at the end.
        if (!curve.Empty()) k = reversed ? 1 - curve.Evaluate(1 - u) : curve.Evaluate(u);
        tr->SetLocalScale(a * (1 - k) + b * k);  // exact at k = 1, where there is no snap
        co_yield Engine::Wait::NextFrame();
        tr = objectTransform.Get();
        if (!tr) co_return;
    }
    // No closing write precedes this, unlike in the position routine, so the curve's end value
    // decides where the scale rests: growing from 1 to 2 with a curve that ends at 0.9 stops at
    // 1.9.
    if (postExecute) postExecute();
}

Routine TransformUtils::LerpRotation(Engine::Ref<Transform> objectTransform, bool local, Quat newRotation, float time,
                                     LerpType lerpType, Curve curve, FloatReference floatMultiplier) {
    // Follows the same steps as the position routine, but always waits for the next frame and has
    // no callback, so a caller learns of the end only through the handle or routine.
    Transform* tr = objectTransform.Get();
    if (!tr) co_return;
    if (time > 0) {
        const Quat start = ReadRotation(*tr, local);
        float elapsed = 0;
        while (elapsed < time) {
            elapsed = std::min(time, elapsed + Engine::Time::DeltaTime() * Pace(floatMultiplier));
            WriteRotation(*tr, local, Interpolate(start, newRotation, EasedFactor(elapsed, time, curve), lerpType));
            co_yield Engine::Wait::NextFrame();
            tr = objectTransform.Get();
            if (!tr) co_return;
        }
    }
    // Sets the exact target after the last step, and is the whole effect when time is 0 or less.
    WriteRotation(*tr, local, newRotation);
}

Routine TransformUtils::RotateAroundRoutine(Engine::Ref<Transform> tr, Vec3 pos, Vec3 axis, float angle, float time) {
    Transform* t = tr.Get();
    // An angle of 0 or less does nothing, whatever the time; to turn the other way, pass a negated
    // axis with a positive angle.
    if (!t || angle <= 0) co_return;
    if (time <= 0) {
        t->RotateAround(pos, axis, angle);
        co_return;
    }
    const float rate = angle / time;
    float turned = 0;
    while (turned < angle) {
        // The last step is cut to what remains, so the turn does not overshoot. For 90 degrees in
        // 1 s with frames of 0.4 s the steps are 36, 36 and 18.
        const float step = std::min(rate * Engine::Time::DeltaTime(), angle - turned);
        turned += step;
        // Each step is relative to the current placement, so a move made by other code between
        // frames is kept and not overwritten.
        t->RotateAround(pos, axis, step);
        co_yield Engine::Wait::NextFrame();
        t = tr.Get();
        if (!t) co_return;
    }
}

// ---- position operations ---------------------------------------------------------------------

// The registered position tweens are all straight and once per frame: the scheduler steps them
// itself (Engine::PositionTween), as MovePositionIEnumerator would step them.
Handle TransformUtils::StartTween(Transform& tr, CoroutineType kind, Engine::PositionTween&& tween,
                                  FloatReference multiplier) {
    // The address has to be taken before the move, which leaves multiplier empty. The tween then
    // holds the shared pointer too, so the address stays valid while the tween exists, even if the
    // caller lets go of its own copy.
    if (multiplier) {
        tween.pace = multiplier->ValueAddress();
        tween.paceOwner = std::move(multiplier);
    }
    return CurrentActiveRoutines().StartActiveTween(tr.GetInstanceID(), kind, std::move(tween));
}

Handle TransformUtils::StartPosition(Component& t, bool local, Vec3 target, float time, FloatReference multiplier,
                                     Curve curve, Action postExecute) {
    Transform& tr = t.GetTransform();
    Engine::PositionTween tween;
    tween.transform = &tr;
    tween.local = local;
    tween.target = target;
    tween.time = time;
    tween.curve = std::move(curve);
    tween.postExecute = std::move(postExecute);
    // World and local moves both register under Position; the local flag does not change the kind.
    return StartTween(tr, CoroutineType::Position, std::move(tween), std::move(multiplier));
}

// The overloads below differ only in the options they fill in: a null multiplier means normal
// pace, an empty curve means linear, and an empty action means no callback.
Handle TransformUtils::MovePosition(Component& t, Vec3 newPos, float time) {
    return StartPosition(t, false, newPos, time, nullptr, {}, {});
}
Handle TransformUtils::MovePosition(Component& t, Vec3 newPos, float time, Action callback) {
    return StartPosition(t, false, newPos, time, nullptr, {}, std::move(callback));
}
Handle TransformUtils::MovePosition(Component& t, Vec3 newPos, float time, Action callback, FloatReference multiplier) {
    return StartPosition(t, false, newPos, time, std::move(multiplier), {}, std::move(callback));
}
Handle TransformUtils::MovePosition(Component& m, Vec3 newPos, float time, FloatReference multiplier) {
    return StartPosition(m, false, newPos, time, std::move(multiplier), {}, {});
}
Handle TransformUtils::MovePosition(Component& t, Vec3 newPos, float time, Curve curve) {
    return StartPosition(t, false, newPos, time, nullptr, std::move(curve), {});
}
Handle TransformUtils::MovePosition(Component& t, Vec3 newPos, float time, Curve curve, Action callback) {
    return StartPosition(t, false, newPos, time, nullptr, std::move(curve), std::move(callback));
}
Handle TransformUtils::MoveLocalPosition(Component& t, Vec3 newPos, float time) {
    return StartPosition(t, true, newPos, time, nullptr, {}, {});
}
Handle TransformUtils::MoveLocalPosition(Component& t, Vec3 newPos, float time, Curve curve) {
    return StartPosition(t, true, newPos, time, nullptr, std::move(curve), {});
}

// ---- single-coordinate operations ------------------------------------------------------------

Handle TransformUtils::StartElement(Component& t, bool local, float target, int32_t index, float time,
                                    FloatReference multiplier, Curve curve, Action postExecute) {
    // Indexed by coordinate, so index must be 0, 1 or 2 and the order here must stay x, y, z. Each
    // coordinate registers under a kind of its own, apart from the others and from a full position
    // move.
    static constexpr CoroutineType kKinds[] = {CoroutineType::PositionX, CoroutineType::PositionY,
                                               CoroutineType::PositionZ};
    Transform& tr = t.GetTransform();
    Engine::PositionTween tween;
    tween.transform = &tr;
    tween.local = local;
    tween.element = index;
    // Only this component of the target is filled in; element tells the tween which one to use.
    tween.target[index] = target;
    tween.time = time;
    tween.curve = std::move(curve);
    tween.postExecute = std::move(postExecute);
    return StartTween(tr, kKinds[index], std::move(tween), std::move(multiplier));
}

// The literal in each call below picks the coordinate: 0 for x, 1 for y, 2 for z.
Handle TransformUtils::MovePositionX(Component& t, float newX, float time) {
    return StartElement(t, false, newX, 0, time, nullptr, {}, {});
}
Handle TransformUtils::MovePositionX(Component& t, float newX, float time, Curve curve) {
    return StartElement(t, false, newX, 0, time, nullptr, std::move(curve), {});
}
Handle TransformUtils::MovePositionX(Component& t, float newX, float time, Action callback) {
    return StartElement(t, false, newX, 0, time, nullptr, {}, std::move(callback));
}
Handle TransformUtils::MovePositionX(Component& t, float newX, float time, Curve curve, Action callback) {
    return StartElement(t, false, newX, 0, time, nullptr, std::move(curve), std::move(callback));
}
Handle TransformUtils::MovePositionY(Component& t, float newY, float time, Curve curve) {
    return StartElement(t, false, newY, 1, time, nullptr, std::move(curve), {});
}
Handle TransformUtils::MovePositionY(Component& t, float newY, float time, Curve curve, Action postExecute) {
    return StartElement(t, false, newY, 1, time, nullptr, std::move(curve), std::move(postExecute));
}
Handle TransformUtils::MovePositionY(Component& m, float newY, float time, Action postExecute) {
    return StartElement(m, false, newY, 1, time, nullptr, {}, std::move(postExecute));
}
Handle TransformUtils::MovePositionY(Component& m, float newY, float time, FloatReference multiplier,
                                     Action postExecute) {
    return StartElement(m, false, newY, 1, time, std::move(multiplier), {}, std::move(postExecute));
}
Handle TransformUtils::MovePositionZ(Component& t, float newZ, float time, Curve curve) {
    return StartElement(t, false, newZ, 2, time, nullptr, std::move(curve), {});
}
Handle TransformUtils::MovePositionZ(Component& t, float newZ, float time, Action callback) {
    return StartElement(t, false, newZ, 2, time, nullptr, {}, std::move(callback));
}
// The local forms share the kind of their coordinate with the world forms, so MoveLocalPositionX
// and MovePositionX both register as PositionX.
Handle TransformUtils::MoveLocalPositionX(Component& t, float newX, float time) {
    return StartElement(t, true, newX, 0, time, nullptr, {}, {});
}
Handle TransformUtils::MoveLocalPositionY(Component& t, float newY, float time) {
    return StartElement(t, true, newY, 1, time, nullptr, {}, {});
}
Handle TransformUtils::MoveLocalPositionY(Component& t, float newY, float time, Curve curve) {
    return StartElement(t, true, newY, 1, time, nullptr, std::move(curve), {});
}
Handle TransformUtils::MoveLocalPositionZ(Component& t, float newZ, float time) {
    return StartElement(t, true, newZ, 2, time, nullptr, {}, {});
}

// ---- rotation and scale operations -----------------------------------------------------------

Handle TransformUtils::MoveRotation(Component& t, Quat newRot, float time) {
    // The transform is passed on as a reference that can tell when it is destroyed, so the routine
    // may outlast the object.
    Transform& tr = t.GetTransform();
    return StartActiveCoroutine(tr, LerpRotation(&tr, false, newRot, time, LerpType::Linear, {}, nullptr),
                                CoroutineType::Rotation);
}

Handle TransformUtils::RotateLocal(Component& t, Quat newRot, float time) {
    Transform& tr = t.GetTransform();
    return StartActiveCoroutine(tr, LerpRotation(&tr, true, newRot, time, LerpType::Linear, {}, nullptr),
                                CoroutineType::Rotation);
}

Handle TransformUtils::RotateAround(Component& t, Vec3 pos, Vec3 axis, float angle, float time) {
    Transform& tr = t.GetTransform();
    // Registered as Rotation like the other two, although turning about a distant point also
    // changes the position.
    return StartActiveCoroutine(tr, RotateAroundRoutine(&tr, pos, axis, angle, time), CoroutineType::Rotation);
}

Handle TransformUtils::MoveScale(Component& t, Vec3 scale, float time, Action postExecute) {
    // The explicit empty curve selects the overload that does the work and makes the change
    // linear.
    return MoveScale(t, scale, time, Curve(), std::move(postExecute));
}

Handle TransformUtils::MoveScale(Component& c, float scale, float time, Action postExecute) {
    // One number serves all three axes: 2 becomes (2, 2, 2).
    return MoveScale(c, Vec3(scale), time, Curve(), std::move(postExecute));
}

Handle TransformUtils::MoveScale(Component& t, Vec3 scale, float time, Curve curve, Action postExecute) {
    Transform& tr = t.GetTransform();
    return StartActiveCoroutine(tr, LerpScale(&tr, scale, time, std::move(curve), std::move(postExecute)),
                                CoroutineType::Scale);
}

// ---- routine-only forms ----------------------------------------------------------------------

Routine TransformUtils::MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Curve curve) {
    // Nothing is registered here, so StopCoroutine and StopAllTransformCoroutines can reach this
    // move only if the caller registers the routine itself.
    return MovePositionIEnumerator(&t.GetTransform(), false, newPosition, time, nullptr, LerpType::Linear,
                                   std::move(curve), false, {});
}
Routine TransformUtils::MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Action postExecute) {
    return MovePositionIEnumerator(&t.GetTransform(), false, newPosition, time, nullptr, LerpType::Linear, {}, false,
                                   std::move(postExecute));
}
Routine TransformUtils::MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Curve curve,
                                                Action postExecute) {
    return MovePositionIEnumerator(&t.GetTransform(), false, newPosition, time, nullptr, LerpType::Linear,
                                   std::move(curve), false, std::move(postExecute));
}
Routine TransformUtils::MovePositionIEnumerator(Component& t, Vec3 newPosition, float time, Action postExecute,
                                                FloatReference multiplier) {
    return MovePositionIEnumerator(&t.GetTransform(), false, newPosition, time, std::move(multiplier), LerpType::Linear,
                                   {}, false, std::move(postExecute));
}

// ---- immediate setters -----------------------------------------------------------------------

void TransformUtils::SetParent(Component& c, Transform* parent, bool worldPositionStays) {
    c.GetTransform().SetParent(parent, worldPositionStays);
}
void TransformUtils::SetParent(Component& c, Component& parent, bool worldPositionStays) {
    c.GetTransform().SetParent(&parent.GetTransform(), worldPositionStays);
}

namespace {
// Reads the whole vector, replaces one component and writes all of it back, so the other two keep
// their current values.
template <int Index>
void SetScaleElement(Transform& t, float value) {
    Engine::Vec3 s = t.LocalScale();
    s[Index] = value;
    t.SetLocalScale(s);
}
// Works in world space: under a rotated parent, changing one world coordinate can change several
// local ones.
template <int Index>
void SetPositionElement(Transform& t, float value) {
    Engine::Vec3 p = t.Position();
    p[Index] = value;
    t.SetPosition(p);
}
template <int Index>
void SetLocalPositionElement(Transform& t, float value) {
    Engine::Vec3 p = t.LocalPosition();
    p[Index] = value;
    t.SetLocalPosition(p);
}
}  // namespace

// A direct write does not end a running tween. A MoveScale in progress interpolates between its
// own fixed ends, so its next step replaces the value set here.
void TransformUtils::SetScaleX(Component& t, float value) { SetScaleElement<0>(t.GetTransform(), value); }
void TransformUtils::SetScaleY(Component& t, float value) { SetScaleElement<1>(t.GetTransform(), value); }
void TransformUtils::SetScaleZ(Component& t, float value) { SetScaleElement<2>(t.GetTransform(), value); }
void TransformUtils::SetPositionX(Component& t, float value) { SetPositionElement<0>(t.GetTransform(), value); }
void TransformUtils::SetPositionY(Component& t, float value) { SetPositionElement<1>(t.GetTransform(), value); }
void TransformUtils::SetPositionZ(Component& t, float value) { SetPositionElement<2>(t.GetTransform(), value); }
// These three change the coordinate relative to the parent, and match the space used by the
// MoveLocalPosition operations.
void TransformUtils::SetLocalPositionX(Component& t, float value) {
    SetLocalPositionElement<0>(t.GetTransform(), value);
}
void TransformUtils::SetLocalPositionY(Component& t, float value) {
    SetLocalPositionElement<1>(t.GetTransform(), value);
}
void TransformUtils::SetLocalPositionZ(Component& t, float value) {
    SetLocalPositionElement<2>(t.GetTransform(), value);
}

}  // namespace Utilities

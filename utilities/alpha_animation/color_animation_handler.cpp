/*
 * Runs alpha and colour fades as coroutines that step once a frame. A start call packs its
 * arguments into a Request, and Replace stops the routine already running for the same component
 * before it starts and records the new one. The routine waits out the delay, collects the
 * Renderables and their start colours, writes a blend each frame, and leaves through Finish. Alpha
 * and colour fades are kept in separate maps, so one of each can run on a component together: the
 * alpha routine changes only alpha, and the colour routine carries the current alpha along.
 */
#include "utilities/alpha_animation/color_animation_handler.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "utilities/alpha_animation/renderable.h"

namespace Utilities::AlphaAnimation {

using Engine::Rgba;
using Engine::WaitInstruction;

Engine::Ref<ColorAnimationHandler> ColorAnimationHandler::instance;

namespace {

using Wrappers = std::vector<Engine::Ref<Renderable>>;

// Gone, or switched off by its own flag (an object switched off only through a parent is still
// animated, so that a whole hidden panel can be faded while it is hidden).
bool Ended(const Engine::Ref<Engine::Component>& target) {
    const Engine::Component* t = target.Get();
    return !t || !t->GetSceneObject().ActiveSelf();
}

// Nothing for a target that is already gone.
Wrappers Collect(const Engine::Ref<Engine::Component>& targetRef, bool animateChildren) {
    Wrappers wrappers;
    const Engine::Component* target = targetRef.Get();
    if (!target) return wrappers;
    if (animateChildren) {
        for (Renderable* r : target->GetSceneObject().GetComponentsInChildren<Renderable>(true))
            wrappers.emplace_back(r);
    } else {
        // A null result becomes an empty reference, which the routines skip; the animation then
        // still runs its time and its completion action.
        wrappers.emplace_back(target->GetSceneObject().GetComponent<Renderable>());
    }
    return wrappers;
}

// Adds one colour per wrapper, with a placeholder for one that is gone, so that index i means the
// same Renderable in both vectors.
std::vector<Rgba> StartColors(const Wrappers& wrappers) {
    std::vector<Rgba> colors;
    colors.reserve(wrappers.size());
    for (const Engine::Ref<Renderable>& w : wrappers) colors.push_back(w ? w->Color() : Rgba{});
    return colors;
}

// Divides by the duration, so the caller must deal with 0 first. At 3 of 4 seconds the result is
// 0.75.
float Progress(float elapsed, float duration) { return std::clamp(elapsed / duration, 0.0f, 1.0f); }

// std::lerp lands exactly on the goal at t = 1, so a fade to 0 really reaches 0.
Rgba Mix(Rgba from, Rgba to, float t) {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

}  // namespace

// The first handler to wake registers itself and is kept across scene loads. A later one destroys
// its own scene object and returns before it touches the registration.
void ColorAnimationHandler::Awake() {
    if (ColorAnimationHandler* registered = instance.Get(); registered && registered != this) {
        if (Engine::Scene* scene = GetScene()) scene->Destroy(GetSceneObject());
        return;
    }
    instance = this;
    Engine::SceneObject& object = GetSceneObject();
    object.SetHideFlags(Engine::HideFlags::HideInHierarchy);
    object.MarkKeepAcrossSceneLoads();
    currentAlphaAnimations.clear();
    currentColorAnimations.clear();
}

Engine::RoutineHandle ColorAnimationHandler::AnimateAlpha(Engine::Component& target, float alpha, float duration,
                                                          bool animateChildren, bool destroy, float initialDelay,
                                                          Engine::Curve animationCurve, Action action) {
    Request request{&target, target.GetInstanceID(), duration,         animateChildren,
                    destroy, initialDelay,           std::move(action)};
    const Engine::InstanceId key = request.key;
    return Replace(currentAlphaAnimations, key,
                   AlphaRoutine(this, std::move(request), alpha, std::move(animationCurve)));
}

Engine::RoutineHandle ColorAnimationHandler::AnimateColor(Engine::Component& target, Rgba color, float duration,
                                                          bool animateChildren, bool destroy, float initialDelay,
                                                          Action action) {
    Request request{&target, target.GetInstanceID(), duration,         animateChildren,
                    destroy, initialDelay,           std::move(action)};
    const Engine::InstanceId key = request.key;
    return Replace(currentColorAnimations, key, ColorRoutine(this, std::move(request), color));
}

void ColorAnimationHandler::StopAlphaAnimations(const Engine::Component& component) {
    StopAnimations(component, currentAlphaAnimations);
}

void ColorAnimationHandler::StopColorAnimations(const Engine::Component& component) {
    StopAnimations(component, currentColorAnimations);
}

void ColorAnimationHandler::StopAnimations(const Engine::Component& component, AnimationMap& animations) {
    const auto entry = animations.find(component.GetInstanceID());
    if (entry == animations.end()) return;
    // The handle is copied out because erasing invalidates the iterator. The entry goes before the
    // stop, since stopping destroys the routine's locals, which can run code that reaches this
    // map.
    const Engine::RoutineHandle handle = entry->second;
    animations.erase(entry);
    StopRoutine(handle);
}

Engine::RoutineHandle ColorAnimationHandler::Replace(AnimationMap& animations, Engine::InstanceId key,
                                                     Engine::Routine routine) {
    // A replaced routine never gets to Finish, so its completion action does not run and its
    // target is not destroyed.
    if (const auto running = animations.find(key); running != animations.end()) {
        const Engine::RoutineHandle old = running->second;
        animations.erase(running);
        StopRoutine(old);
    }
    const Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // A routine that could not start (its host is off) has no entry.
    if (!handle.Empty()) animations[key] = handle;
    return handle;
}

// Destruction needs a completed animation, but the action runs in both cases, also when the target
// is gone or switched off. The entry is erased by the stored key, which needs no living target,
// and before the action, so that an action which starts a new animation on the same component does
// not lose the new entry.
void ColorAnimationHandler::Finish(AnimationMap& animations, const Request& request, bool completed) {
    if (completed && request.destroy) {
        if (Engine::Component* target = request.target.Get()) {
            if (Engine::Scene* scene = target->GetScene()) scene->Destroy(target->GetSceneObject());
        }
    }
    animations.erase(request.key);
    if (request.action) request.action();
}

// The request and curve are taken by value so that they live in the coroutine frame; references to
// the caller's arguments could dangle after the first wait.
Engine::Routine ColorAnimationHandler::AlphaRoutine(ColorAnimationHandler* handler, Request request, float alpha,
                                                    Engine::Curve curve) {
    if (request.initialDelay > 0) co_yield WaitInstruction::Seconds(request.initialDelay);
    // The first step runs whatever the target's state; whether it ended is asked a frame later.
    const Wrappers wrappers = Collect(request.target, request.animateChildren);
    // Read after the delay, so the fade starts from the colours shown at that moment, not from
    // those at the time of the call.
    const std::vector<Rgba> start = StartColors(wrappers);
    const float duration = request.duration;
    float elapsed = 0;
    for (;;) {
        // The frame's time is added before the first write. With duration 1 and steps of 0.25, a
        // fade from 1 to 0 writes 0.75, 0.5, 0.25 and 0. Capping at the duration makes the last
        // step land on it exactly.
        elapsed = std::min(elapsed + Engine::Time::DeltaTime(), duration);
        for (size_t i = 0; i < wrappers.size(); ++i) {
            Renderable* wrapper = wrappers[i].Get();
            if (!wrapper) continue;
            // A Renderable's own limit caps the goal: a fade to 1 with an upper bound of 0.6 ends
            // at 0.6.
            const float goal = std::min(alpha, wrapper->UpperBound());
            float value = goal;
            if (duration > 0) {
                float t = elapsed / duration;
                // The curve's end value decides the final alpha: one that ends at 0.5 leaves a
                // fade from 1 to 0 at 0.5. Overshoot is cut off by the clamp below.
                if (!curve.Empty()) t = curve.Evaluate(t);
                t = std::clamp(t, 0.0f, 1.0f);
                value = std::lerp(start[i].a, goal, t);
            }
            // The colour is read afresh each frame, so red, green and blue set meanwhile by a
            // colour animation survive.
            Rgba color = wrapper->Color();
            color.a = value;
            wrapper->SetColor(color);
        }
        // Even a duration of 0 waits here once, so Replace has recorded the entry before Finish
        // erases it.
        co_yield WaitInstruction::NextFrame();
        // Asked before the time check, so a target switched off during the last frame counts as
        // not completed and is not destroyed.
        if (Ended(request.target)) {
            handler->Finish(handler->currentAlphaAnimations, request, false);
            co_return;
        }
        if (elapsed >= duration) break;
    }
    handler->Finish(handler->currentAlphaAnimations, request, true);
}

Engine::Routine ColorAnimationHandler::ColorRoutine(ColorAnimationHandler* handler, Request request, Rgba color) {
    if (request.initialDelay > 0) co_yield WaitInstruction::Seconds(request.initialDelay);
    // The first step runs whatever the target's state; whether it ended is asked a frame later.
    const Wrappers wrappers = Collect(request.target, request.animateChildren);
    const std::vector<Rgba> start = StartColors(wrappers);
    const float duration = request.duration;
    float elapsed = 0;
    for (;;) {
        elapsed = std::min(elapsed + Engine::Time::DeltaTime(), duration);
        const float t = duration > 0 ? Progress(elapsed, duration) : 1.0f;
        for (size_t i = 0; i < wrappers.size(); ++i) {
            Renderable* wrapper = wrappers[i].Get();
            if (!wrapper) continue;
            // Using the current alpha at both ends makes the blend return it unchanged, while red
            // from 0.2 to 1 is 0.6 halfway.
            const float alpha = wrapper->Color().a;
            Rgba from = start[i];
            from.a = alpha;
            Rgba to = color;
            to.a = alpha;
            wrapper->SetColor(Mix(from, to, t));
        }
        co_yield WaitInstruction::NextFrame();
        if (Ended(request.target)) {
            handler->Finish(handler->currentColorAnimations, request, false);
            co_return;
        }
        if (elapsed >= duration) break;
    }
    handler->Finish(handler->currentColorAnimations, request, true);
}

}  // namespace Utilities::AlphaAnimation

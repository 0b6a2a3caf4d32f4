/*
 * Gives callers short static calls for fades and colour changes and passes each one to the shared
 * handler with the omitted arguments filled in. The only state here is the cached reference to
 * that handler, which is looked up or created on demand. Overloads are told apart by the type of
 * the argument after the duration, so that type decides what a call means.
 */
#include "utilities/alpha_animation/color_animation.h"

#include <stdexcept>
#include <utility>

#include "engine/programmer_error.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace Utilities::AlphaAnimation {

Engine::Ref<ColorAnimationHandler> ColorAnimation::colorAnimationHandler;

// The function has the same name as the type it returns, so within the class the type has to be
// written with its namespace.
ColorAnimationHandler& ColorAnimation::ColorAnimationHandler() {
    // The reference yields null once the handler is destroyed, and the search below then runs
    // again.
    if (AlphaAnimation::ColorAnimationHandler* cached = colorAnimationHandler.Get()) return *cached;
    Engine::Scene* scene = Engine::Scene::Current();
    // The scene is dereferenced right after this, so the code counts on the error call not
    // returning.
    if (!scene) Engine::ProgrammerError<std::logic_error>("there is no scene to host colour animations");
    // Searching before creating matters: a second handler removes its own object when it awakes,
    // and the reference returned here would be to that one.
    auto* handler = scene->FindObjectOfType<AlphaAnimation::ColorAnimationHandler>();
    if (!handler) handler = &scene->CreateObject("").AddComponent<AlphaAnimation::ColorAnimationHandler>();
    colorAnimationHandler = handler;
    return *handler;
}

using Handle = ColorAnimation::Handle;

Handle ColorAnimation::AnimateAlpha(Component& target, float destinationAlpha, Action postExecuteAction) {
    // After the goal come duration, animateChildren, destroy, initialDelay and the curve; the
    // alpha calls below keep this order.
    return ColorAnimationHandler().AnimateAlpha(target, destinationAlpha, 0, true, false, 0, {},
                                                std::move(postExecuteAction));
}

Handle ColorAnimation::AnimateAlpha(Component& target, float destinationAlpha, float duration,
                                    Action postExecuteAction) {
    return ColorAnimationHandler().AnimateAlpha(target, destinationAlpha, duration, true, false, 0, {},
                                                std::move(postExecuteAction));
}

// A bool after the duration means animateChildren here, but with a delay after it, as in (target,
// 0, 1, true, 0.5f), it means destroy.
Handle ColorAnimation::AnimateAlpha(Component& target, float destinationAlpha, float duration, bool animateChildren,
                                    Action postExecuteAction) {
    return ColorAnimationHandler().AnimateAlpha(target, destinationAlpha, duration, animateChildren, false, 0, {},
                                                std::move(postExecuteAction));
}

// Of these entry points, only this one can destroy the target. It always animates the children.
Handle ColorAnimation::AnimateAlpha(Component& target, float destinationAlpha, float duration, bool destroy,
                                    float initialDelay, Action postExecuteAction) {
    return ColorAnimationHandler().AnimateAlpha(target, destinationAlpha, duration, true, destroy, initialDelay, {},
                                                std::move(postExecuteAction));
}

// The delay must be a real float such as 2.0f: a plain 2 converts equally well to bool and to
// float, and the call is refused as ambiguous.
Handle ColorAnimation::AnimateAlpha(Component& target, float destinationAlpha, float duration, float initialDelay,
                                    Action postExecuteAction) {
    return ColorAnimationHandler().AnimateAlpha(target, destinationAlpha, duration, true, false, initialDelay, {},
                                                std::move(postExecuteAction));
}

Handle ColorAnimation::AnimateAlpha(Component& target, float destinationAlpha, float duration, Engine::Curve curve,
                                    Action postExecuteAction) {
    return ColorAnimationHandler().AnimateAlpha(target, destinationAlpha, duration, true, false, 0, std::move(curve),
                                                std::move(postExecuteAction));
}

Handle ColorAnimation::AnimateColor(Component& target, Engine::Rgba targetColor) {
    // The handler's colour animation takes no curve, so this list ends with the action, which is
    // empty here.
    return ColorAnimationHandler().AnimateColor(target, targetColor, 0, true, false, 0, {});
}

// Unlike in the alpha calls, the action has no default when a duration is given; a caller with
// nothing to run passes an empty one.
Handle ColorAnimation::AnimateColor(Component& target, Engine::Rgba targetColor, float duration,
                                    Action postExecuteAction) {
    return ColorAnimationHandler().AnimateColor(target, targetColor, duration, true, false, 0,
                                                std::move(postExecuteAction));
}

Handle ColorAnimation::AnimateColor(Component& target, Engine::Rgba targetColor, float duration, bool animateChildren,
                                    Action postExecuteAction) {
    return ColorAnimationHandler().AnimateColor(target, targetColor, duration, animateChildren, false, 0,
                                                std::move(postExecuteAction));
}

Handle ColorAnimation::AnimateColor(Component& target, Engine::Rgba targetColor, float duration, float initialDelay,
                                    Action postExecuteAction) {
    return ColorAnimationHandler().AnimateColor(target, targetColor, duration, true, false, initialDelay,
                                                std::move(postExecuteAction));
}

// Stops only the alpha animation started on this very component; one started on a parent that also
// fades this object goes on. Going through the accessor means that even a stop creates the handler
// if there is none, and needs a scene to do so.
void ColorAnimation::StopAllAlphaAnimations(const Component& component) {
    ColorAnimationHandler().StopAlphaAnimations(component);
}

// An alpha animation on the same component is kept in a separate map and keeps running.
void ColorAnimation::StopAllColorAnimations(const Component& component) {
    ColorAnimationHandler().StopColorAnimations(component);
}

}  // namespace Utilities::AlphaAnimation

#pragma once
// Entry points of colour and alpha animation: they find or create the one ColorAnimationHandler
// and fill in the arguments a caller leaves out (duration 0, children animated, no destruction,
// no delay, no curve). Each returns the handle of the started animation, which a routine can
// wait on. A duration of 0 without a delay sets the goal inside the call; the animation then
// ends, with its completion action, on the next frame.

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "utilities/alpha_animation/color_animation_handler.h"

namespace Utilities::AlphaAnimation {

class ColorAnimation {
public:
    using Action = Engine::Callback<void()>;
    using Component = Engine::Component;
    using Handle = Engine::RoutineHandle;

    // The cached handler; else one found in the current scene; else a new one on a new, unnamed
    // object.
    static AlphaAnimation::ColorAnimationHandler& ColorAnimationHandler();

    static Handle AnimateAlpha(Component& target, float destinationAlpha, Action postExecuteAction = {});
    static Handle AnimateAlpha(Component& target, float destinationAlpha, float duration,
                               Action postExecuteAction = {});
    static Handle AnimateAlpha(Component& target, float destinationAlpha, float duration, bool animateChildren,
                               Action postExecuteAction = {});
    static Handle AnimateAlpha(Component& target, float destinationAlpha, float duration, bool destroy,
                               float initialDelay, Action postExecuteAction = {});
    static Handle AnimateAlpha(Component& target, float destinationAlpha, float duration, float initialDelay,
                               Action postExecuteAction = {});
    static Handle AnimateAlpha(Component& target, float destinationAlpha, float duration, Engine::Curve curve,
                               Action postExecuteAction = {});

    static Handle AnimateColor(Component& target, Engine::Rgba targetColor);
    static Handle AnimateColor(Component& target, Engine::Rgba targetColor, float duration, Action postExecuteAction);
    static Handle AnimateColor(Component& target, Engine::Rgba targetColor, float duration, bool animateChildren,
                               Action postExecuteAction);
    static Handle AnimateColor(Component& target, Engine::Rgba targetColor, float duration, float initialDelay,
                               Action postExecuteAction);

    static void StopAllAlphaAnimations(const Component& component);
    static void StopAllColorAnimations(const Component& component);

private:
    static Engine::Ref<AlphaAnimation::ColorAnimationHandler> colorAnimationHandler;
};

}  // namespace Utilities::AlphaAnimation

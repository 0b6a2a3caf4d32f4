#pragma once
// The one host of every colour and alpha animation of the application: a hidden component kept
// across scene loads. It remembers, per target component, the one alpha animation and the one
// colour animation running on it, so that a new animation of a kind replaces the old one at
// once (the old one stays where its last step put the colours and runs neither its completion
// action nor its destruction). An alpha and a colour animation of one target run side by side:
// the alpha routine writes only the alpha, the colour routine keeps whatever alpha it finds.
//
// An animation ends one frame after the step that reached its duration, or early, with the
// colours where they stood and its completion action still run, when its target is destroyed
// or its target's object is switched off by its own active flag. Targets are remembered by
// instance id, which is never reused, so a destroyed target can never be mistaken for another.

#include <map>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace Utilities::AlphaAnimation {

class ColorAnimationHandler final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(ColorAnimationHandler, Engine::Component);

    using Action = Engine::Callback<void()>;
    using AnimationMap = std::map<Engine::InstanceId, Engine::RoutineHandle>;

    // The registered handler, if it still exists.
    static ColorAnimationHandler* Instance() { return instance.Get(); }

    // A second handler removes its own object; the first registers, hides its object and keeps
    // it across scene loads.
    void Awake() override;

    // The wrappers faded are those on the target's object and, with animateChildren, on every
    // object below it, inactive ones included; an empty curve animates linearly.
    Engine::RoutineHandle AnimateAlpha(Engine::Component& target, float alpha, float duration, bool animateChildren,
                                       bool destroy, float initialDelay, Engine::Curve animationCurve, Action action);
    // The alpha of color is ignored.
    Engine::RoutineHandle AnimateColor(Engine::Component& target, Engine::Rgba color, float duration,
                                       bool animateChildren, bool destroy, float initialDelay, Action action);

    void StopAlphaAnimations(const Engine::Component& component);
    void StopColorAnimations(const Engine::Component& component);
    // Stops the animation that the map holds for the component, if any, and forgets it.
    void StopAnimations(const Engine::Component& component, AnimationMap& animations);

    // Animations running now, for tests and diagnostics.
    size_t RunningAlphaAnimations() const { return currentAlphaAnimations.size(); }
    size_t RunningColorAnimations() const { return currentColorAnimations.size(); }

private:
    struct Request {
        Engine::Ref<Engine::Component> target;
        Engine::InstanceId key = 0;
        float duration = 0;
        bool animateChildren = true;
        bool destroy = false;
        float initialDelay = 0;
        Action action;
    };

    Engine::RoutineHandle Replace(AnimationMap& animations, Engine::InstanceId key, Engine::Routine routine);
    // The end of an animation: the destruction (only when it ran its course), forgetting it, and
    // its completion action, in that order.
    void Finish(AnimationMap& animations, const Request& request, bool completed);
    static Engine::Routine AlphaRoutine(ColorAnimationHandler* handler, Request request, float alpha,
                                        Engine::Curve curve);
    static Engine::Routine ColorRoutine(ColorAnimationHandler* handler, Request request, Engine::Rgba color);

    static Engine::Ref<ColorAnimationHandler> instance;
    AnimationMap currentAlphaAnimations;
    AnimationMap currentColorAnimations;
};

}  // namespace Utilities::AlphaAnimation

#pragma once
// Clip lengths and triggers of an animator, with a wait for the state a trigger leads to.

#include <memory>
#include <string_view>

#include "utilities/kit/animation_operation.h"
#include "utilities/kit/engine/animator.h"

namespace Utilities {

class AnimatorUtils {
public:
    // Length in seconds of the controller's first clip with that name. 0 for an empty name
    // (without asking the animator), and 0 with a warning when the animator has no controller or
    // no clip of that name.
    static float GetAnimationLength(const Engine::Animator& animator, std::string_view animationName);

    // Sends the trigger and returns a wait that lasts while the state it leads to plays. A
    // trigger the controller does not have (or a missing controller) is a warning; the wait then
    // lasts for the state the animator stays in.
    static std::shared_ptr<AnimationOperation> AnimateTrigger(Engine::Animator& animator, std::string_view triggerName);
    static std::shared_ptr<AnimationOperation> AnimateTrigger(Engine::Animator& animator, int triggerID);
};

}  // namespace Utilities

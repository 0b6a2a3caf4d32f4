/*
 * Looks up clips and fires triggers, reporting bad names or numbers as warnings instead of
 * failing. Both trigger overloads check, send, then return a fresh AnimationOperation, so a caller
 * gets a wait even after a warning.
 */
#include "utilities/kit/animator_utils.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "utilities/invariant_format.h"

namespace Utilities {
namespace {

// Common start of the warnings, quoting the animator's name so the message can be traced to it.
std::string Describe(const Engine::Animator& animator) { return "Animator on \"" + animator.Name() + "\""; }

}  // namespace

float AnimatorUtils::GetAnimationLength(const Engine::Animator& animator, std::string_view animationName) {
    if (animationName.empty()) return 0;
    const auto& controller = animator.Controller();
    if (!controller) {
        Engine::Log::Warning(Describe(animator) + " has no controller, so no clip \"" + std::string(animationName) +
                             "\"");
        return 0;
    }
    for (const Engine::AnimationClip& clip : controller->clips) {
        // The match is exact, including case, and the search stops at the first hit.
        if (clip.name == animationName) return clip.length;
    }
    Engine::Log::Warning(Describe(animator) + " has no clip \"" + std::string(animationName) + "\"");
    return 0;
}

std::shared_ptr<AnimationOperation> AnimatorUtils::AnimateTrigger(Engine::Animator& animator,
                                                                  std::string_view triggerName) {
    const int id = animator.TriggerId(std::string(triggerName));
    if (id < 0) Engine::Log::Warning(Describe(animator) + " has no trigger \"" + std::string(triggerName) + "\"");
    animator.SetTrigger(id);
    // Built after the trigger is sent, because the operation starts counting in its constructor
    // and reads the state's length one frame later.
    return std::make_shared<AnimationOperation>(animator);
}

std::shared_ptr<AnimationOperation> AnimatorUtils::AnimateTrigger(Engine::Animator& animator, int triggerID) {
    const auto& controller = animator.Controller();
    // The controller is tested first, since the size check dereferences it. With three triggers, 0
    // to 2 pass.
    if (!controller || triggerID < 0 || triggerID >= static_cast<int>(controller->triggers.size())) {
        Engine::Log::Warning(Describe(animator) + " has no trigger number " +
                             InvariantFormat::Integer(static_cast<int64_t>(triggerID)));
    }
    animator.SetTrigger(triggerID);
    return std::make_shared<AnimationOperation>(animator);
}

}  // namespace Utilities

/*
 * Plays one state at a time and moves between states by trigger or by elapsed time. SetController
 * enters the entry state, SetTrigger records a request, and Update either acts on that request or
 * advances the clock. A current state of -1 means nothing plays, and Update then returns at once.
 */
#include "utilities/kit/engine/animator.h"

#include "engine/picture_activity.h"
#include "engine/time.h"

namespace Engine {

void Animator::SetController(std::optional<AnimatorController> c) {
    controller = std::move(c);
    current = -1;
    pendingTrigger = -1;
    if (controller && !controller->states.empty()) Enter(controller->entryState);
}

void Animator::Enter(int state) {
    // An index out of range becomes -1, so the other methods can index states after checking only
    // for a negative value.
    current = (controller && state >= 0 && state < static_cast<int>(controller->states.size())) ? state : -1;
    stateTime = 0;
}

int Animator::TriggerId(const std::string& name) const {
    if (!controller) return -1;
    for (size_t i = 0; i < controller->triggers.size(); ++i) {
        if (controller->triggers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::SetTrigger(const std::string& name) { SetTrigger(TriggerId(name)); }

// A trigger takes effect at the player's next update, like an engine's state machine would.
void Animator::SetTrigger(int id) {
    // There is one slot: a second valid trigger before the next update replaces the first, while
    // an invalid number leaves it alone.
    if (controller && id >= 0 && id < static_cast<int>(controller->triggers.size())) pendingTrigger = id;
}

float Animator::CurrentStateLength() const {
    if (!controller || current < 0) return 0;
    const int clip = controller->states[current].clip;
    return clip >= 0 && clip < static_cast<int>(controller->clips.size()) ? controller->clips[clip].length : 0;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return controller && current >= 0 ? controller->states[current].name : none;
}

void Animator::Update() {
    if (!controller || current < 0) return;
    if (pendingTrigger >= 0) {
        // Cleared before the search, so a trigger that no transition accepts is lost instead of
        // waiting for a later state.
        const int trigger = std::exchange(pendingTrigger, -1);
        for (const AnimatorTransition& t : controller->transitions) {
            // The first match in list order wins, even if a later one names the current state.
            if (t.trigger == trigger && (t.from < 0 || t.from == current)) {
                Enter(t.to);
                return;
            }
        }
    }
    stateTime += Time::DeltaTime();
    const AnimatorState& s = controller->states[current];
    const float length = CurrentStateLength();
    if (s.loop || stateTime < length) PictureActivity::Note();
    // Entering resets the time, so overshoot is lost: a 1.0 s clip left at 1.05 s starts the next
    // state at 0.
    if (!s.loop && s.next >= 0 && stateTime >= length) Enter(s.next);
}

}  // namespace Engine

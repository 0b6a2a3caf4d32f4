#pragma once
// A small animation-state player: named clips with lengths, states that play a clip, and
// transitions fired by triggers (by name or by number). It keeps time, nothing more: clips
// animate nothing by themselves.

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace Engine {

struct AnimationClip {
    std::string name;
    float length = 0;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips, -1 for none
    bool loop = false;
    int next = -1;  // state entered when a non-looping clip ends, -1 to stay
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int trigger = 0;
    int to = 0;
};

struct AnimatorController {
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<std::string> triggers;  // a trigger's number is its index
    std::vector<AnimatorTransition> transitions;
    int entryState = 0;
};

class Animator final : public Cloneable<Animator> {
public:
    EDGEFALL_COMPONENT_KIND(Animator, Component);

    void SetController(std::optional<AnimatorController> c);
    const std::optional<AnimatorController>& Controller() const { return controller; }

    // Numbered form of a trigger name; -1 when the controller has no such trigger.
    int TriggerId(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);

    // Length in seconds of the state currently playing; 0 without a state or clip.
    float CurrentStateLength() const;
    const std::string& CurrentStateName() const;
    float CurrentStateTime() const { return stateTime; }

    void Update() override;

private:
    void Enter(int state);
    std::optional<AnimatorController> controller;
    int current = -1;
    int pendingTrigger = -1;
    float stateTime = 0;
};

}  // namespace Engine

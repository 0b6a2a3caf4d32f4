#pragma once
// A wait that lasts as long as the animation state an animator is about to enter: one frame (so
// that the animator takes the trigger sent just before), then the rest of that state's length.

#include <memory>

#include "engine/object.h"
#include "engine/routine.h"
#include "utilities/kit/engine/animator.h"

namespace Utilities {

class AnimationOperation final : public Engine::WaitCondition {
public:
    // Starts the wait at once, on the global host.
    explicit AnimationOperation(Engine::Animator& animator);

    bool StillWaiting() const override { return !wait->animationWaitRoutine.Empty(); }

private:
    // Shared with the routines that fill and empty it, which may outlive the operation.
    struct WaitState {
        Engine::RoutineHandle animationWaitRoutine;
    };
    std::shared_ptr<WaitState> wait;
};

}  // namespace Utilities

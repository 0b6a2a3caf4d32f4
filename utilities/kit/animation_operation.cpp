/*
 * Chains two routines through one shared handle: the first waits a frame and then replaces itself
 * in the handle with the delay, which empties it when done.
 */
#include "utilities/kit/animation_operation.h"

#include "engine/time.h"
#include "utilities/coroutine_utils.h"

namespace Utilities {

AnimationOperation::AnimationOperation(Engine::Animator& animator) : wait(std::make_shared<WaitState>()) {
    const Engine::Ref<Engine::Animator> player(&animator);
    std::shared_ptr<WaitState> state = wait;
    auto readLength = [player, state] {
        // An animator destroyed meanwhile plays nothing: its state lasts no time.
        const float length = player ? player->CurrentStateLength() : 0.0f;
        // The frame already waited counts towards the state: length 1.0 with a 0.02 frame leaves
        // 0.98.
        const float rest = length - Engine::Time::DeltaTime();
        // StillWaiting looks only at this handle, so emptying it ends the wait.
        auto done = [state] { state->animationWaitRoutine = {}; };
        state->animationWaitRoutine = CoroutineUtils::Start(CoroutineUtils::Delay(rest, done));
    };
    wait->animationWaitRoutine =
        CoroutineUtils::Start(CoroutineUtils::ExecuteAfter(readLength, Engine::WaitInstruction::NextFrame()));
}

}  // namespace Utilities

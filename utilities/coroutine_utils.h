#pragma once
// The global routine host and the stock routines built on it: delays, loops, float ramps and
// run-after-wait. Every factory returns a routine that has not run yet; its first step runs
// inside the call that starts it (or inside the step that waits on it as a nested routine).
//
// Decided here where the stock routines leave a choice:
// - LerpFloat over a Reference with a duration of 0 or less writes the end value at once and
//   ends, like the callback form, so a ramp never leaves a multiplier at its old value.
// - A loop that repeats a wait holding a nested routine runs that routine on its first round
//   only (a routine runs once); later rounds wait one frame instead.
// - Delay with an absent multiplier runs at the plain pace (a multiplier of 1).
// - LerpFloat hands on exactly b at the end (std::lerp), never b off by a rounding step, so a
//   ramp to 0.07 does not end at 0.0699999.

#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/curve.h"
#include "engine/object.h"
#include "engine/position_tween.h"
#include "engine/routine.h"
#include "utilities/coroutine_handler.h"
#include "utilities/reference.h"

namespace Engine {
class Component;
}

namespace Utilities {

using Action = Engine::Callback<void()>;
using FloatReference = std::shared_ptr<Reference<float>>;

class CoroutineUtils {
public:
    // The global host, found in the current scene or created there on first use, then
    // remembered for as long as it exists.
    static Utilities::CoroutineHandler& CoroutineHandler();

    static Engine::RoutineHandle Start(Engine::Routine routine);
    // Starts a position tween on the global host; the scheduler steps it without a coroutine.
    static Engine::RoutineHandle StartTween(Engine::PositionTween&& tween);
    // Starts the tween in place of the running tween of `old` when no code has to run for that
    // stop; otherwise returns an empty handle and leaves `tween` as it was.
    static Engine::RoutineHandle ReplaceTween(Engine::RoutineHandle old, Engine::PositionTween&& tween);
    // The handle must not be empty (stopping an empty handle is an error of use and throws).
    static void StopCoroutine(Engine::RoutineHandle handle);
    // Does nothing for an empty handle.
    static void Stop(Engine::RoutineHandle handle);
    // Stops the routine of *handle on host if the handle is not empty, and empties *handle.
    static void StopCoroutineIfRunning(Engine::Component& host, Engine::RoutineHandle* handle);
    static void StopCoroutineIfRunning(Engine::Component& host, Engine::RoutineHandle handle);
    // Runs callback, on the global host, at the first step at which the condition no longer
    // waits; the condition is asked at once, inside this call, then once per frame.
    static Engine::RoutineHandle Callback(std::shared_ptr<const Engine::WaitCondition> condition, Action callback);

    static Engine::Routine Delay(float time);
    // With time <= 0 postExecute runs in the first step, so the start returns an empty handle.
    static Engine::Routine Delay(float time, Action postExecute);
    // Elapsed time grows by the frame delta times the multiplier read in every step; the step in
    // which it reaches time still waits a frame, then postExecute runs. stopAction, given the
    // elapsed time, may end the delay early (postExecute still runs).
    static Engine::Routine Delay(float time, FloatReference multiplier, Action postExecute,
                                 Engine::Callback<bool(float)> stopAction);
    static Engine::Routine Delay(Engine::WaitInstruction wait, Action postExecute);

    // Ramps a->Value() from its value at the first step towards b; a curve, if given, shapes the
    // factor, which is clamped to [0, 1]. Every write raises the Reference's ValueChanged.
    static Engine::Routine LerpFloat(FloatReference a, float b, float time, Engine::Curve curve = {});
    // Hands each value to predicate; callback runs one frame after the end value was handed on.
    // With time <= 0 predicate gets b at once and callback never runs.
    static Engine::Routine LerpFloat(float a, float b, float time, Engine::Curve curve,
                                     Engine::Callback<void(float)> predicate, Action callback);
    static Engine::Routine LerpFloat(float a, float b, float time, Engine::Callback<void(float)> predicate,
                                     Action callback);

    // execute(), then wait, forever: these end only when stopped.
    static Engine::Routine LoopExecute(Action execute, Engine::WaitInstruction wait);
    static Engine::Routine LoopExecute(Action execute, float time);
    // The seconds are read from the Reference after each execute.
    static Engine::Routine LoopExecute(Action execute, FloatReference time);
    // These end, running postExecute, at the first check where stopFunc() says true.
    static Engine::Routine LoopExecute(Action execute, Engine::WaitInstruction wait, Engine::Callback<bool()> stopFunc,
                                       Action postExecute);
    static Engine::Routine LoopExecute(Engine::WaitInstruction wait, Engine::Callback<bool()> stopFunc,
                                       Action postExecute);
    static Engine::Routine LoopExecute(Engine::Callback<bool()> stopFunc, Action postExecute);

    static Engine::Routine ExecuteAfter(Engine::WaitInstruction wait);
    // With the empty instruction the action runs in the next frame.
    static Engine::Routine ExecuteAfter(Action executeAction, Engine::WaitInstruction wait);
    static Engine::Routine ExecuteAfter(Action executeAction, std::shared_ptr<const Engine::WaitCondition> condition);
    // Runs executeAction framesAmount frames after the frame of the start; at once for <= 0.
    static Engine::Routine WaitForFrames(Action executeAction, int32_t framesAmount);

private:
    static Engine::Ref<Utilities::CoroutineHandler> coroutineHandler;
};

}  // namespace Utilities

/*
 * Starts, replaces and stops routines on one remembered host, and builds the stock delays, ramps
 * and loops as coroutines. Their parameters are taken by value because a coroutine outlives the
 * call that made it and must own what it reads after a wait. The loops that repeat a given wait
 * get a fresh one from NextRound each round, the ramps take their factor from Factor, and optional
 * callbacks go through Run. A final callback sits after the last wait, so a routine that is
 * stopped while waiting never reaches it.
 */
#include "utilities/coroutine_utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/programmer_error.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"

namespace Utilities {

using Engine::Routine;
using Engine::WaitInstruction;

Engine::Ref<Utilities::CoroutineHandler> CoroutineUtils::coroutineHandler;

namespace {

// Makes a callback optional. Actions and predicates that are called directly instead, such as
// execute, predicate and stopFunc, must be set.
void Run(const Action& action) {
    if (action) action();
}

float Factor(float elapsed, float time, const Engine::Curve& curve) {
    float k = elapsed / time;
    if (!curve.Empty()) k = curve.Evaluate(k);
    return std::clamp(k, 0.0f, 1.0f);
}

// The wait for the next round of a loop. Instructions are move-only because a nested routine
// runs once: such a wait hands its routine to the first round and waits a frame afterwards.
WaitInstruction NextRound(WaitInstruction& wait) {
    using Kind = WaitInstruction::Kind;
    switch (wait.GetKind()) {
    case Kind::NextFrame: return WaitInstruction::NextFrame();
    case Kind::Seconds: return WaitInstruction::Seconds(wait.GetSeconds());
    case Kind::FixedStep: return WaitInstruction::FixedStep();
    case Kind::RoutineEnd: return WaitInstruction::RoutineEnd(wait.GetHandle());
    // Taking the condition empties the instruction, so it is rebuilt around the same shared
    // condition before this round's copy is returned; otherwise the next round would have nothing
    // to ask.
    case Kind::Condition: {
        auto condition = wait.TakeCondition();
        wait = WaitInstruction::Condition(condition);
        return WaitInstruction::Condition(std::move(condition));
    }
    case Kind::NestedRoutine: {
        // The routine must be moved out before wait is overwritten, or the assignment would
        // destroy it unrun.
        Routine nested = wait.TakeNested();
        wait = WaitInstruction::NextFrame();
        return WaitInstruction::Nested(std::move(nested));
    }
    }
    return WaitInstruction::NextFrame();
}

// Holding the condition by shared_ptr keeps it alive between frames even if the caller lets go of
// it.
Routine WaitUntilDone(std::shared_ptr<const Engine::WaitCondition> condition, Action callback) {
    while (condition->StillWaiting()) co_yield Engine::Wait::NextFrame();
    Run(callback);
}

}  // namespace

Utilities::CoroutineHandler& CoroutineUtils::CoroutineHandler() {
    // The Ref reads as null once its handler is gone, and the lookup below then finds or makes
    // another.
    if (Utilities::CoroutineHandler* remembered = coroutineHandler.Get()) return *remembered;
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) Engine::ProgrammerError<std::logic_error>("there is no scene to host routines");
    // Searching before creating lets a handler already placed in the scene serve, rather than
    // adding a second one.
    auto* handler = scene->FindObjectOfType<Utilities::CoroutineHandler>();
    if (!handler) {
        handler =
            &scene->CreateObject(Utilities::CoroutineHandler::kObjectName).AddComponent<Utilities::CoroutineHandler>();
    }
    coroutineHandler = handler;
    return *handler;
}

Engine::RoutineHandle CoroutineUtils::Start(Routine routine) {
    return CoroutineHandler().StartRoutine(std::move(routine));
}

Engine::RoutineHandle CoroutineUtils::StartTween(Engine::PositionTween&& tween) {
    Utilities::CoroutineHandler& host = CoroutineHandler();
    Engine::Scene* scene = host.GetScene();
    if (!scene) Engine::ProgrammerError<std::logic_error>("a template object cannot run routines");
    return scene->Routines().StartTween(std::move(tween), &host);
}

Engine::RoutineHandle CoroutineUtils::ReplaceTween(Engine::RoutineHandle old, Engine::PositionTween&& tween) {
    Utilities::CoroutineHandler& host = CoroutineHandler();
    Engine::Scene* scene = host.GetScene();
    if (!scene) Engine::ProgrammerError<std::logic_error>("a template object cannot run routines");
    // std::move is only a cast here, so after an empty result the caller can stop the old tween
    // and pass the same one to StartTween.
    return scene->Routines().ReplaceTween(old, std::move(tween), &host);
}

void CoroutineUtils::StopCoroutine(Engine::RoutineHandle handle) { CoroutineHandler().StopRoutine(handle); }

void CoroutineUtils::Stop(Engine::RoutineHandle handle) {
    if (!handle.Empty()) CoroutineHandler().StopRoutine(handle);
}

void CoroutineUtils::StopCoroutineIfRunning(Engine::Component& host, Engine::RoutineHandle* handle) {
    if (!handle || handle->Empty()) return;
    // The caller's handle is emptied before the stop, so code that runs during the stop sees it
    // empty, and a new handle stored there is not wiped afterwards.
    const Engine::RoutineHandle stopping = std::exchange(*handle, {});
    host.StopRoutine(stopping);
}

void CoroutineUtils::StopCoroutineIfRunning(Engine::Component& host, Engine::RoutineHandle handle) {
    if (!handle.Empty()) host.StopRoutine(handle);
}

Engine::RoutineHandle CoroutineUtils::Callback(std::shared_ptr<const Engine::WaitCondition> condition,
                                               Action callback) {
    return Start(WaitUntilDone(std::move(condition), std::move(callback)));
}

// Yields even for a time of 0 or less, unlike the overload with postExecute, which skips the wait.
Routine CoroutineUtils::Delay(float time) { co_yield Engine::Wait::Seconds(time); }

Routine CoroutineUtils::Delay(float time, Action postExecute) {
    if (time > 0) co_yield Engine::Wait::Seconds(time);
    Run(postExecute);
}

Routine CoroutineUtils::Delay(float time, FloatReference multiplier, Action postExecute,
                              Engine::Callback<bool(float)> stopAction) {
    if (time > 0) {
        float elapsed = 0;
        while (elapsed < time) {
            const float pace = multiplier ? multiplier->Value() : 1.0f;
            // With time 1, a pace of 2 and frames of 0.3 s, elapsed goes 0.6, then 1 instead of
            // 1.2, so stopAction is never given more than time. A pace of 0 holds the delay where
            // it is until the multiplier changes or stopAction ends it.
            elapsed = std::min(elapsed + Engine::Time::DeltaTime() * pace, time);
            if (stopAction && stopAction(elapsed)) break;
            co_yield Engine::Wait::NextFrame();
        }
    }
    Run(postExecute);
}

Routine CoroutineUtils::Delay(WaitInstruction wait, Action postExecute) {
    co_yield std::move(wait);
    Run(postExecute);
}

Routine CoroutineUtils::LerpFloat(FloatReference a, float b, float time, Engine::Curve curve) {
    // The loop below would not run even once for such a time, leaving the old value in place.
    if (time <= 0) {
        a->SetValue(b);
        co_return;
    }
    // Read once, since interpolating from the current value would compound the steps.
    const float start = a->Value();
    float elapsed = 0;
    while (elapsed < time) {
        // The first step already counts one frame's delta. With time 1 and frames of 0.4 s the
        // factors are 0.4, 0.8 and 1; the cap is what makes the last one exact.
        elapsed = std::min(time, elapsed + Engine::Time::DeltaTime());
        a->SetValue(std::lerp(start, b, Factor(elapsed, time, curve)));
        co_yield Engine::Wait::NextFrame();
    }
}

Routine CoroutineUtils::LerpFloat(float a, float b, float time, Engine::Curve curve,
                                  Engine::Callback<void(float)> predicate, Action callback) {
    if (time <= 0) {
        predicate(b);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < time) {
        elapsed = std::min(time, elapsed + Engine::Time::DeltaTime());
        predicate(std::lerp(a, b, Factor(elapsed, time, curve)));
        co_yield Engine::Wait::NextFrame();
    }
    Run(callback);
}

Routine CoroutineUtils::LerpFloat(float a, float b, float time, Engine::Callback<void(float)> predicate,
                                  Action callback) {
    // An empty curve leaves the time fraction unshaped, so this ramp is linear.
    return LerpFloat(a, b, time, Engine::Curve(), std::move(predicate), std::move(callback));
}

Routine CoroutineUtils::LoopExecute(Action execute, WaitInstruction wait) {
    for (;;) {
        execute();
        // wait lives in the coroutine across rounds, and NextRound may rewrite it for the round
        // after.
        co_yield NextRound(wait);
    }
}

Routine CoroutineUtils::LoopExecute(Action execute, float time) {
    return LoopExecute(std::move(execute), WaitInstruction::Seconds(time));
}

Routine CoroutineUtils::LoopExecute(Action execute, FloatReference time) {
    for (;;) {
        execute();
        // Reading this late lets execute set the length of the wait that follows it.
        co_yield Engine::Wait::Seconds(time->Value());
    }
}

Routine CoroutineUtils::LoopExecute(Action execute, WaitInstruction wait, Engine::Callback<bool()> stopFunc,
                                    Action postExecute) {
    // Asked before each execute, so a stopFunc that is true from the start means execute never
    // runs.
    while (!stopFunc()) {
        execute();
        co_yield NextRound(wait);
    }
    Run(postExecute);
}

Routine CoroutineUtils::LoopExecute(WaitInstruction wait, Engine::Callback<bool()> stopFunc, Action postExecute) {
    while (!stopFunc()) co_yield NextRound(wait);
    Run(postExecute);
}

Routine CoroutineUtils::LoopExecute(Engine::Callback<bool()> stopFunc, Action postExecute) {
    while (!stopFunc()) co_yield Engine::Wait::NextFrame();
    Run(postExecute);
}

Routine CoroutineUtils::ExecuteAfter(WaitInstruction wait) { co_yield std::move(wait); }

Routine CoroutineUtils::ExecuteAfter(Action executeAction, WaitInstruction wait) {
    co_yield std::move(wait);
    executeAction();
}

Routine CoroutineUtils::ExecuteAfter(Action executeAction, std::shared_ptr<const Engine::WaitCondition> condition) {
    co_yield WaitInstruction::Condition(std::move(condition));
    executeAction();
}

Routine CoroutineUtils::WaitForFrames(Action executeAction, int32_t framesAmount) {
    // With 2 frames, a start in frame 10 waits in frames 10 and 11 and acts in frame 12.
    for (int32_t i = 0; i < framesAmount; ++i) co_yield Engine::Wait::NextFrame();
    Run(executeAction);
}

}  // namespace Utilities

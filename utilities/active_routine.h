#pragma once
// One entry of the tween registry: which routine changes which transform in which way.

#include "engine/object.h"
#include "engine/routine.h"
#include "utilities/coroutine_type.h"

namespace Utilities {

struct ActiveRoutine {
    // Empty when the tween ended in its first step, inside the call that started it.
    Engine::RoutineHandle handle;
    Engine::InstanceId transformInstanceId = 0;
    Utilities::CoroutineType coroutineType = Utilities::CoroutineType::Position;
    friend bool operator==(const ActiveRoutine&, const ActiveRoutine&) = default;
};

}  // namespace Utilities

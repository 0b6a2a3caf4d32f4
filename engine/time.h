#pragma once
// Frame time of the current scene, for routines and components.

#include <cstdint>

namespace Engine {

struct Time {
    static float DeltaTime();
    static double TimeSinceStart();
    static int64_t FrameCount();
};

}  // namespace Engine

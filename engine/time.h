#pragma once
// Frame time of the current scene, for routines and components.

#include <cstdint>

namespace Engine {

class Scene;

struct Time {
    // Inline on purpose: every routine step of every tween reads it.
    static float DeltaTime() { return currentDelta ? *currentDelta : 0.0f; }
    static double TimeSinceStart();
    static int64_t FrameCount();

private:
    friend class Scene;
    // The current scene's frame delta; the scene points it at itself while it is current.
    static inline const float* currentDelta = nullptr;
};

}  // namespace Engine

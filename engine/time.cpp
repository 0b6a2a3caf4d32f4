/*
 * Reads the current scene's clock and frame counter, giving zero when no scene is current.
 */
#include "engine/time.h"

#include "engine/scene.h"

namespace Engine {

double Time::TimeSinceStart() {
    const Scene* s = Scene::Current();
    return s ? s->Time() : 0.0;
}

int64_t Time::FrameCount() {
    const Scene* s = Scene::Current();
    return s ? s->FrameCount() : 0;
}

}  // namespace Engine

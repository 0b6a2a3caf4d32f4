#include "engine/time.h"

#include "engine/scene.h"

namespace Engine {

float Time::DeltaTime() {
    const Scene* s = Scene::Current();
    return s ? s->DeltaTime() : 0.0f;
}

double Time::TimeSinceStart() {
    const Scene* s = Scene::Current();
    return s ? s->Time() : 0.0;
}

int64_t Time::FrameCount() {
    const Scene* s = Scene::Current();
    return s ? s->FrameCount() : 0;
}

}  // namespace Engine

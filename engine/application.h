#pragma once
// What the game asks of the application; frontends read it. Pause and resume reach the game
// through Scene::NotifyApplicationPause.

#include <cstdint>

namespace Engine {

class Application {
public:
    // Frames per second the frontend should aim for; -1 leaves it to the platform.
    static int32_t TargetFrameRate();
    static void SetTargetFrameRate(int32_t framesPerSecond);
    // Whether the screen should stay on while the game runs.
    static bool KeepScreenAwake();
    static void SetKeepScreenAwake(bool value);
    // Asks the frontend to close the application after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void Reset();
};

}  // namespace Engine

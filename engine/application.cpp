/*
 * Keeps the game's wishes in one process-wide record, built on first use, which the static
 * accessors read and write directly; nothing is pushed to a frontend, and there is no locking.
 */
#include "engine/application.h"

namespace Engine {
namespace {

struct ApplicationState {
    int32_t targetFrameRate = -1;
    bool keepScreenAwake = false;
    bool quitRequested = false;
};

ApplicationState& CurrentApplication() {
    static ApplicationState state;
    return state;
}

}  // namespace

int32_t Application::TargetFrameRate() { return CurrentApplication().targetFrameRate; }
void Application::SetTargetFrameRate(int32_t framesPerSecond) {
    CurrentApplication().targetFrameRate = framesPerSecond;
}
bool Application::KeepScreenAwake() { return CurrentApplication().keepScreenAwake; }
void Application::SetKeepScreenAwake(bool value) { CurrentApplication().keepScreenAwake = value; }
// Raises a flag and returns, so the caller's code carries on; the flag stays up until Reset puts
// the defaults back.
void Application::Quit() { CurrentApplication().quitRequested = true; }
bool Application::QuitRequested() { return CurrentApplication().quitRequested; }
void Application::Reset() { CurrentApplication() = {}; }

}  // namespace Engine

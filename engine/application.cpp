#include "engine/application.h"

namespace Engine {
namespace {

struct ApplicationState {
    int32_t targetFrameRate = -1;
    bool keepScreenAwake = false;
    bool quitRequested = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

int32_t Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int32_t framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Application::KeepScreenAwake() { return State().keepScreenAwake; }
void Application::SetKeepScreenAwake(bool value) { State().keepScreenAwake = value; }
void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested; }
void Application::Reset() { State() = {}; }

}  // namespace Engine

#include "engine/input.h"

#include <deque>

#include "engine/picture_activity.h"

namespace Engine {
namespace {

struct Sample {
    bool down = false;
    Vec2 position{0};
};

struct InputState {
    std::deque<Sample> queued;
    bool held = false;
    bool pressed = false;
    bool released = false;
    Vec2 position{0};
};

InputState& State() {
    static InputState state;
    return state;
}

}  // namespace

void Input::SetPointer(bool down, Vec2 position) {
    // Consecutive samples with the same button state only move the pointer: keep the latest, so
    // the queue holds at most one sample per press or release.
    auto& queued = State().queued;
    if (!queued.empty() && queued.back().down == down) {
        queued.back().position = position;
    } else {
        queued.push_back({down, position});
    }
}

bool Input::PointerPressed() { return State().pressed; }
bool Input::PointerHeld() { return State().held; }
bool Input::PointerReleased() { return State().released; }
Vec2 Input::PointerPosition() { return State().position; }

void Input::BeginFrame() {
    InputState& s = State();
    s.pressed = false;
    s.released = false;
    // Samples that keep the button as it is only move the pointer; the first one that changes it
    // ends this frame's share, and the rest wait for the next frame.
    while (!s.queued.empty()) {
        const Sample sample = s.queued.front();
        s.queued.pop_front();
        if (sample.position != s.position || sample.down != s.held) PictureActivity::Note();
        s.position = sample.position;
        if (sample.down != s.held) {
            s.held = sample.down;
            s.pressed = sample.down;
            s.released = !sample.down;
            break;
        }
    }
}

void Input::Reset() { State() = {}; }

}  // namespace Engine

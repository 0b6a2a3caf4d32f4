#include "engine/input.h"

#include "engine/picture_activity.h"
#include "engine/ring_queue.h"

namespace Engine {
namespace {

// A press or a release, or (changesButton false) a move with the button as it is.
struct PointerSample {
    bool down = false;
    bool changesButton = false;
    Vec2 position{0};
};

struct InputState {
    RingQueue<PointerSample> queued;
    bool held = false;
    bool pressed = false;
    bool released = false;
    Vec2 position{0};
    float queuedWheel = 0;
    float wheel = 0;
};

InputState& CurrentInput() {
    static InputState state;
    return state;
}

}  // namespace

void Input::SetPointer(bool down, Vec2 position) {
    InputState& s = CurrentInput();
    const bool queuedDown = s.queued.empty() ? s.held : s.queued.back().down;
    if (down != queuedDown) {
        s.queued.push_back({down, true, position});
        return;
    }
    // Moves in a row keep only the latest; a press or release keeps its own position, so the
    // press frame shows where the finger touched down.
    if (!s.queued.empty() && !s.queued.back().changesButton) {
        s.queued.back().position = position;
    } else {
        s.queued.push_back({down, false, position});
    }
}

bool Input::PointerPressed() { return CurrentInput().pressed; }
bool Input::PointerHeld() { return CurrentInput().held; }
bool Input::PointerReleased() { return CurrentInput().released; }
Vec2 Input::PointerPosition() { return CurrentInput().position; }
void Input::AddWheel(float pixels) {
    CurrentInput().queuedWheel += pixels;
    PictureActivity::Note();
}
float Input::Wheel() { return CurrentInput().wheel; }

void Input::BeginFrame() {
    InputState& s = CurrentInput();
    s.pressed = false;
    s.released = false;
    s.wheel = s.queuedWheel;
    s.queuedWheel = 0;
    const Vec2 lastFrame = s.position;
    bool moved = false;
    while (!s.queued.empty()) {
        const PointerSample sample = s.queued.front();
        if (!sample.changesButton) {
            if (sample.position != s.position) PictureActivity::Note();
            s.position = sample.position;
            moved = true;
            s.queued.pop_front();
            continue;
        }
        // A release that comes with travel the game has not seen waits one frame: this frame is
        // a held one at the release point, so the drag is measured over the whole flick.
        if (!sample.down && s.held && (moved || sample.position != lastFrame)) {
            if (sample.position != s.position) PictureActivity::Note();
            s.position = sample.position;
            return;
        }
        PictureActivity::Note();
        s.position = sample.position;
        s.held = sample.down;
        s.pressed = sample.down;
        s.released = !sample.down;
        s.queued.pop_front();
        return;
    }
}

void Input::Reset() { CurrentInput() = {}; }

}  // namespace Engine

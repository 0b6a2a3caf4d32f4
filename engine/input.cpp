#include "engine/input.h"

#include "engine/picture_activity.h"

namespace Engine {

void Input::SetPointer(bool down, Vec2 at) {
    const bool queuedDown = queued.empty() ? held : queued.back().down;
    if (down != queuedDown) {
        queued.push_back({down, true, at});
        return;
    }
    // Moves in a row keep only the latest; a press or release keeps its own position, so the
    // press frame shows where the finger touched down.
    if (!queued.empty() && !queued.back().changesButton) {
        queued.back().position = at;
    } else {
        queued.push_back({down, false, at});
    }
}

void Input::AddWheel(float pixels) {
    queuedWheel += pixels;
    PictureActivity::Note();
}

void Input::BeginFrame() {
    pressed = false;
    released = false;
    wheel = queuedWheel;
    queuedWheel = 0;
    const Vec2 lastFrame = position;
    bool moved = false;
    while (!queued.empty()) {
        const Sample sample = queued.front();
        if (!sample.changesButton) {
            if (sample.position != position) PictureActivity::Note();
            position = sample.position;
            moved = true;
            queued.pop_front();
            continue;
        }
        // A release that comes with travel the game has not seen waits one frame: this frame is
        // a held one at the release point, so the drag is measured over the whole flick.
        if (!sample.down && held && (moved || sample.position != lastFrame)) {
            if (sample.position != position) PictureActivity::Note();
            position = sample.position;
            return;
        }
        PictureActivity::Note();
        position = sample.position;
        held = sample.down;
        pressed = sample.down;
        released = !sample.down;
        queued.pop_front();
        return;
    }
}

}  // namespace Engine

#pragma once
// The polled pointer of one scene: one pointer, the mouse or the first touch, in pixels with x to
// the right and y upwards from the screen's bottom-left corner. Each scene has its own (Scene::
// Pointer()), so a second scene (the editor's play-test) never sees the first one's presses.
//
// Frontends report pointer samples through the host's player commands at any time; Scene::Tick
// applies them first thing in the frame (BeginFrame), so that what the game reads holds for the whole frame, and
// "pressed" and "released" hold for exactly one frame. A frame takes at most one press or
// release: a press and a release that arrive between two frames (a quick tap) show as a press
// in one frame and the release in the next, so no consumer ever misses either. The press frame
// shows where the pointer went down; moves queued after it wait for the next frame. A release
// that comes with travel not yet seen (a flick whose moves and release arrive together) waits
// one frame more, which is held at the release point, so a drag sees the whole travel.

#include "engine/math_types.h"
#include "engine/ring_queue.h"

namespace Engine {

class Input {
public:
    // Queues a sample: whether the pointer is down, and where it is.
    void SetPointer(bool down, Vec2 at);

    // Went down in this frame.
    bool PointerPressed() const { return pressed; }
    // Is down in this frame (the press frame included).
    bool PointerHeld() const { return held; }
    // Went up in this frame.
    bool PointerReleased() const { return released; }
    Vec2 PointerPosition() const { return position; }
    // Queues wheel travel in pixels, positive towards the end of a list (a browser's deltaY).
    void AddWheel(float pixels);
    // The wheel travel queued before this frame.
    float Wheel() const { return wheel; }

    // Takes this frame's pointer state from the queued samples.
    void BeginFrame();
    // Forgets all pointer state and queued samples.
    void Reset() { *this = {}; }

private:
    // A press or a release, or (changesButton false) a move with the button as it is.
    struct Sample {
        bool down = false;
        bool changesButton = false;
        Vec2 position{0};
    };

    RingQueue<Sample> queued;
    bool held = false;
    bool pressed = false;
    bool released = false;
    Vec2 position{0};
    float queuedWheel = 0;
    float wheel = 0;
};

}  // namespace Engine

#pragma once
// The polled pointer: one pointer, the mouse or the first touch, in pixels with x to the right
// and y upwards from the screen's bottom-left corner.
//
// Frontends report pointer samples with SetPointer at any time; Scene::Tick applies them first
// thing in the frame (BeginFrame), so that what the game reads holds for the whole frame, and
// "pressed" and "released" hold for exactly one frame. A frame takes at most one press or
// release: a press and a release that arrive between two frames (a quick tap) show as a press
// in one frame and the release in the next, so no consumer ever misses either. The press frame
// shows where the pointer went down; moves queued after it wait for the next frame. A release
// that comes with travel not yet seen (a flick whose moves and release arrive together) waits
// one frame more, which is held at the release point, so a drag sees the whole travel.

#include "engine/math_types.h"

namespace Engine {

class Input {
public:
    // Queues a sample: whether the pointer is down, and where it is.
    static void SetPointer(bool down, Vec2 position);

    // Went down in this frame.
    static bool PointerPressed();
    // Is down in this frame (the press frame included).
    static bool PointerHeld();
    // Went up in this frame.
    static bool PointerReleased();
    static Vec2 PointerPosition();

    // Takes this frame's pointer state from the queued samples.
    static void BeginFrame();
    // Forgets all pointer state and queued samples.
    static void Reset();
};

}  // namespace Engine

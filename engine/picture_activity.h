#pragma once
// Whether the picture may have changed since it was last drawn: what a frontend asks before it
// draws a frame again, so that a still board costs no drawing (phones run on batteries).
//
// What can change the screen says so as it happens: a routine step (tweens, fades, pulses and the
// game's sequences are routines), live particles, a trail that still shows, a playing animation,
// a pointer sample, a new screen size, an object created, destroyed, shown or hidden. A board at
// rest reports nothing. Anything a frontend changes outside the frame (a key that undoes, a
// resize, a setting, the page coming back into view) notes it too. Noting is one store, cheap
// enough for every routine step.

namespace Engine::PictureActivity {

namespace Detail {
// The first frame is always drawn.
inline bool noted = true;
}  // namespace Detail

inline void Note() { Detail::noted = true; }

// Whether anything was noted since the last call; the next period starts empty.
inline bool Take() {
    const bool was = Detail::noted;
    Detail::noted = false;
    return was;
}

}  // namespace Engine::PictureActivity

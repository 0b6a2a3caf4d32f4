#pragma once
// The keys the level editor answers to. Frontends translate their own key events into these;
// the editor decides what each does, so its shortcuts are written down in one place.

namespace Tools {

enum class EditorKey {
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    N,
    Delete,
    Y,
    S,
    P,
    Escape,
    Other,  // any other key: it answers a question with no
};

}  // namespace Tools

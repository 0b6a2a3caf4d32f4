#pragma once
// Where game code hands the player a text to carry elsewhere, and asks for one back (the progress
// code). The frontend installs how: the desktop's system clipboard, the web page's own text box
// (a page may not read the clipboard without asking, but a player can always paste into a
// field). Without a backend (the headless game, most tests) neither is offered.

#include <string>

#include "engine/callback.h"

namespace Engine {

class Clipboard {
public:
    using Received = Callback<void(const std::string& text)>;
    struct Backend {
        // Gives the player the text; false when the platform would not take it.
        Callback<bool(const std::string& text)> copy;
        // Asks the player for a text: `received` is called with it, at once or later (when the
        // player has typed it), or never when they gave none.
        Callback<void(Received received)> paste;
    };

    // A backend with both halves is installed.
    static bool Available();
    // False without a backend.
    static bool Copy(const std::string& text);
    // Nothing is received without a backend.
    static void Paste(Received received);
    // An empty one removes it.
    static void SetBackend(Backend backend);
};

}  // namespace Engine

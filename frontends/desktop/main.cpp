// The desktop frontend: an SDL window with an OpenGL ES 3 context that plays the game
// (desktop_game.h) or, with --edit, runs the level editor. See desktop_options.h for the command
// line.

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "frontends/desktop/desktop_editor.h"
#include "frontends/desktop/desktop_game.h"
#include "frontends/desktop/desktop_options.h"
#include "frontends/desktop/desktop_window.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const Desktop::ParsedOptions parsed = Desktop::ParseDesktopOptions(args);
    if (parsed.help) {
        std::cout << Desktop::DesktopUsage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "edgefall: " << parsed.error << '\n' << Desktop::DesktopUsage();
        return 2;
    }
    const Desktop::DesktopOptions& options = *parsed.options;
    // A screenshot needs no display and no sound card; a driver chosen in the environment still wins.
    const bool capturing = options.screenshot.has_value();
    if (capturing && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (capturing && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");

    // The editor never touches the player's store or analytics record; its play-tests keep their own.
    if (options.editFile) {
        auto window = Desktop::DesktopWindow::Open("Edgefall level editor", options.width, options.height);
        return window ? Desktop::RunDesktopEditor(options, *window) : 1;
    }
    return Desktop::RunDesktopGame(options);
}

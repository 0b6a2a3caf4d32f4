#pragma once
// The SDL window with its OpenGL ES 3.0 context, and the translation of SDL's events into the
// player's commands: the pointer (mouse or first touch, in drawable pixels from the bottom-left),
// the wheel and the game's keys; and into what the frame loop needs: the screen size and density,
// quitting and focus.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/player_commands.h"
#include "engine/math_types.h"

namespace Desktop {

// Where the window's pointer samples, wheel travel and game keys go as they come: the player's
// commands in the game, the editor's own pointer in the editor.
struct WindowInput {
    std::function<void(bool down, Engine::Vec2 position)> pointer;
    std::function<void(float pixels)> wheel;
    // Nothing: the keys are not the game's.
    std::function<void(App::PlayerCommand)> command;

    static WindowInput To(App::PlayerCommands& commands);
};

struct WindowEvents {
    bool quit = false;
    std::optional<bool> focused;  // set when focus was gained (true) or lost (false)
};

class DesktopWindow {
public:
    // Null, with the reason in the log, when SDL or the GL context cannot be set up. With
    // fitDisplay the size shrinks, keeping its shape, to fit the display's usable area.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height,
                                               bool fitDisplay = false);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // Pixels of the GL surface, which exceed the window's size on high-density displays.
    Engine::Int2 DrawableSize() const;
    float Dpi() const;
    // Pixels of the GL surface per unit of the window's size (points).
    float PixelsPerPoint() const;
    // Handles every pending event: keys, wheel and pointer samples go to `input` as they come.
    WindowEvents Poll(const WindowInput& input);
    void Swap();

private:
    DesktopWindow() = default;
    Engine::Vec2 ToDrawable(float windowX, float windowY) const;
    void Pointer(const WindowInput& input, bool down, Engine::Vec2 drawablePosition);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Whether the mouse button or a finger holds the pointer down.
    bool pointerDown = false;
    std::optional<SDL_FingerID> finger;  // the touch that drives the pointer
};

}  // namespace Desktop

#pragma once
// The SDL window with its OpenGL ES 3.0 context, and the translation of SDL's events into what
// the engine reads: the pointer (mouse or first touch, in drawable pixels from the bottom-left),
// the screen size and density, quitting, focus, the keys that swipe, and those that undo and
// restart.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/math_types.h"

namespace Desktop {

// What the keys ask of the player's controls besides swiping.
enum class KeyAction { Undo, Restart, Hint };

struct WindowEvents {
    bool quit = false;
    std::optional<bool> focused;  // set when focus was gained (true) or lost (false)
    // Swipes asked for by the arrow keys and W, A, S, D, as the letters U, D, L, R, in order.
    std::vector<char> swipes;
    // Z or Backspace undoes, R restarts, H asks for a hint, in order.
    std::vector<KeyAction> actions;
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
    // Whether the mouse button or a finger holds the pointer down.
    bool PointerDown() const { return pointerDown; }
    // Handles every pending event; pointer samples go straight to Engine::Input.
    WindowEvents Poll();
    void Swap();

private:
    DesktopWindow() = default;
    Engine::Vec2 ToDrawable(float windowX, float windowY) const;
    void Pointer(bool down, Engine::Vec2 drawablePosition);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool pointerDown = false;
    std::optional<SDL_FingerID> finger;  // the touch that drives the pointer
};

}  // namespace Desktop

/*
 * Sets up SDL with one window and its OpenGL ES context, and turns SDL's event queue into pointer,
 * wheel and key calls. Opening tries surface formats in turn and hands out a window object only
 * once a context exists; the object's destructor undoes the whole setup. Each poll drains the
 * queue, converting mouse and touch positions to one bottom-left pixel space before passing them
 * on. The held state and the driving finger outlive a poll, so a drag may span many frames.
 */
#include "frontends/desktop/desktop_window.h"

#include "app/key_commands.h"
#include "engine/log.h"
#include "frontends/desktop/desktop_options.h"

namespace Desktop {
std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int width, int height, bool fitDisplay) {
    // Touches drive the pointer directly; mouse events made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Engine::Log::Error(std::string("SDL could not start its video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    SDL_Rect usable{};
    // Measures display 0; if its usable area cannot be read, the requested size stands.
    if (fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowSize fitted = FitWindow({width, height}, {usable.w, usable.h});
        width = fitted.width;
        height = fitted.height;
    }

    // Made only after SDL_Init succeeded, since the destructor calls SDL_Quit; from here on an
    // early return cleans up by itself.
    std::unique_ptr<DesktopWindow> result(new DesktopWindow());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Multisampled first, for clean cube edges; some drivers have no such surface.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        result->window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (result->window) result->context = SDL_GL_CreateContext(result->window);
        if (result->context) break;
        // The surface format is fixed with the window, so the next pass needs a new one. Clearing
        // the pointer keeps the destructor from destroying this window a second time.
        if (result->window) SDL_DestroyWindow(result->window);
        result->window = nullptr;
    }
    if (!result->context) {
        Engine::Log::Error(std::string("SDL could not open a window with an OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(result->window, result->context);
    SDL_GL_SetSwapInterval(1);
    return result;
}

DesktopWindow::~DesktopWindow() {
    // The context goes before the window it was made for, and SDL_Quit comes after both.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

Engine::Int2 DesktopWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

float DesktopWindow::Dpi() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) return dpi;
    // Unknown: a desktop's usual 96 per window unit, times the surface's density.
    return 96.0f * PixelsPerPoint();
}

float DesktopWindow::PixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A 540 unit wide window with a 1080 pixel surface gives 2; a window of zero width gives 1
    // instead of dividing by zero.
    return w > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(w) : 1.0f;
}

Engine::Vec2 DesktopWindow::ToDrawable(float windowX, float windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Engine::Int2 drawable = DrawableSize();
    const float sx = w > 0 ? static_cast<float>(drawable.x) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(drawable.y) / static_cast<float>(h) : 1.0f;
    // Window y grows downwards, so it is scaled and then taken from the surface height. With a 540
    // x 960 window on a 1080 x 1920 surface, (100, 200) becomes (200, 1520).
    return {windowX * sx, static_cast<float>(drawable.y) - windowY * sy};
}

// The lambdas hold a reference, so the commands must outlive the returned input.
WindowInput WindowInput::To(App::PlayerCommands& commands) {
    return {[&commands](bool down, Engine::Vec2 position) { commands.Pointer(down, position); },
            [&commands](float pixels) { commands.Wheel(pixels); },
            [&commands](App::PlayerCommand command) { commands.Give(command); }};
}

void DesktopWindow::Pointer(const WindowInput& input, bool down, Engine::Vec2 drawablePosition) {
    pointerDown = down;
    input.pointer(down, drawablePosition);
}

// The pointer and wheel functions must be set, as they are called unchecked; only the command may
// be empty. If focus changes several times in one poll, the last change is reported.
WindowEvents DesktopWindow::Poll(const WindowInput& input) {
    WindowEvents events;
    SDL_Event e;
    const Engine::Int2 drawable = DrawableSize();
    const Engine::Vec2 touchScale(static_cast<float>(drawable.x), static_cast<float>(drawable.y));
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: events.quit = true; break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE) events.quit = true;
            // A held key asks once.
            if (const auto command = App::KeyCommandOf(SDL_GetKeyName(e.key.keysym.sym));
                command && !e.key.repeat && input.command) {
                input.command(*command);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.focused = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.focused = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // While a finger drives the pointer, the mouse is ignored, its release included.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger) break;
            Pointer(input, e.type == SDL_MOUSEBUTTONDOWN,
                    ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Only a held button drags; the game reads nothing else of a moving mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger || !pointerDown) break;
            Pointer(input, pointerDown, ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            // A notch moves the level map by 40 points; SDL counts away from the user as positive.
            input.wheel(-e.wheel.preciseY * 40 * PixelsPerPoint());
            break;
        case SDL_FINGERDOWN:
            if (finger) break;
            finger = e.tfinger.fingerId;
            // SDL gives touches as fractions of the window from the top-left: (0.5, 0.25) on a
            // 1080 x 1920 surface becomes (540, 1440).
            Pointer(input, true, {e.tfinger.x * touchScale.x, (1 - e.tfinger.y) * touchScale.y});
            break;
        case SDL_FINGERMOTION:
            // An empty finger equals no id, so this also drops movements of touches that never
            // took the pointer.
            if (finger != e.tfinger.fingerId) break;
            Pointer(input, true, {e.tfinger.x * touchScale.x, (1 - e.tfinger.y) * touchScale.y});
            break;
        case SDL_FINGERUP:
            if (finger != e.tfinger.fingerId) break;
            // Frees the pointer for the mouse or the next new touch; another finger already
            // resting on the screen does not take over.
            finger.reset();
            Pointer(input, false, {e.tfinger.x * touchScale.x, (1 - e.tfinger.y) * touchScale.y});
            break;
        default: break;
        }
    }
    return events;
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace Desktop

#include "frontends/desktop/desktop_editor.h"

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/screen.h"
#include "frontends/desktop/png_file.h"
#include "tools/editor/run_editor.h"

namespace Desktop {
namespace {

std::optional<Tools::EditorKey> EditorKeyOf(const SDL_KeyboardEvent& key) {
    using Tools::EditorKey;
    switch (key.keysym.sym) {
    // Held arrows keep resizing; any other key counts once per press.
    case SDLK_LEFT: return EditorKey::Left;
    case SDLK_RIGHT: return EditorKey::Right;
    case SDLK_UP: return EditorKey::Up;
    case SDLK_DOWN: return EditorKey::Down;
    default: break;
    }
    if (key.repeat) return std::nullopt;
    switch (key.keysym.sym) {
    case SDLK_PAGEUP: return EditorKey::PageUp;
    case SDLK_PAGEDOWN: return EditorKey::PageDown;
    case SDLK_n: return EditorKey::N;
    case SDLK_DELETE:
    case SDLK_BACKSPACE: return EditorKey::Delete;
    case SDLK_y: return EditorKey::Y;
    case SDLK_s: return EditorKey::S;
    case SDLK_p: return EditorKey::P;
    case SDLK_ESCAPE: return EditorKey::Escape;
    // A modifier on its own is part of a shortcut still being typed, not an answer.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK: return std::nullopt;
    default: return EditorKey::Other;
    }
}

// The window's own event handling reads the pointer and takes Escape for quitting the game; the
// editor needs the keys themselves, and tells a closed window from Escape. An event watch sees
// every event as it is queued, before the window's poll drains the queue.
class DesktopEditorHost final : public Tools::EditorHost {
public:
    explicit DesktopEditorHost(DesktopWindow& window) : window(window) { SDL_AddEventWatch(&Watch, this); }
    ~DesktopEditorHost() override { SDL_DelEventWatch(&Watch, this); }
    DesktopEditorHost(const DesktopEditorHost&) = delete;
    DesktopEditorHost& operator=(const DesktopEditorHost&) = delete;

    Tools::EditorEvents Poll(Engine::Input& pointer) override {
        // The editor's scenes read the pointer themselves; its keys come through the watch below.
        window.Poll({[&pointer](bool down, Engine::Vec2 at) { pointer.SetPointer(down, at); },
                     [&pointer](float pixels) { pointer.AddWheel(pixels); },
                     {}});
        return std::exchange(pending, {});
    }
    Engine::Int2 DrawableSize() const override { return window.DrawableSize(); }
    void Present() override { window.Swap(); }
    bool WriteScreenshot(const std::filesystem::path& file, int width, int height,
                         const std::vector<uint8_t>& rgba) override {
        return WritePng(file, width, height, rgba);
    }

private:
    static int Watch(void* self, SDL_Event* event) {
        auto& host = *static_cast<DesktopEditorHost*>(self);
        if (event->type == SDL_QUIT) host.pending.closeRequested = true;
        if (event->type == SDL_KEYDOWN) {
            if (const auto key = EditorKeyOf(event->key)) host.pending.keys.push_back(*key);
        }
        return 0;
    }

    DesktopWindow& window;
    Tools::EditorEvents pending;
};

}  // namespace

int RunDesktopEditor(const DesktopOptions& options, DesktopWindow& window) {
    Engine::Screen::SetDpi(window.Dpi());
    DesktopEditorHost host(window);
    Tools::EditorOptions editor;
    editor.levelFile = *options.editFile;
    editor.contentDir = options.contentDir.empty() ? std::filesystem::path(EDGEFALL_CONTENT_DIR) : options.contentDir;
    editor.screenshot = options.screenshot;
    editor.frames = options.frames;
    return Tools::RunEditor(editor, host);
}

}  // namespace Desktop

// The web frontend: a WebGL 2 canvas over the whole page, the browser's animation frames as the
// frame loop, pointer input from the page, the store in local storage, and a pause while the
// page is hidden.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "frontends/demo/demo_scene.h"
#include "frontends/web/local_storage_prefs_store.h"
#include "renderer/gl.h"
#include "renderer/scene_renderer.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// A stall (a background tab, a debugger) must not turn into one giant step.
constexpr double kLongestDelta = 0.1;

struct Page {
    std::unique_ptr<Renderer::SceneRenderer> renderer;
    std::unique_ptr<Engine::Scene> scene;
    double lastMilliseconds = 0;
    bool hidden = false;
};

Page* page = nullptr;

Engine::Int2 CanvasSize() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

void Frame() {
    const double now = emscripten_get_now();
    const double delta = std::clamp((now - page->lastMilliseconds) / 1000.0, 0.0, kLongestDelta);
    page->lastMilliseconds = now;
    const Engine::Int2 size = CanvasSize();
    Engine::Screen::SetSize(size.x, size.y);
    Engine::Screen::SetDpi(static_cast<float>(96.0 * emscripten_get_device_pixel_ratio()));
    page->scene->Tick(static_cast<float>(delta));
    if (Engine::Camera* camera = page->scene->FindObjectOfType<Engine::Camera>()) {
        page->renderer->Render(*page->scene, *camera, size.x, size.y);
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    if (hidden == page->hidden) return EM_TRUE;
    page->hidden = hidden;
    page->scene->NotifyApplicationPause(hidden);
    if (hidden) {
        Engine::PrefsStore::Current().Save();
        emscripten_pause_main_loop();
    } else {
        page->lastMilliseconds = emscripten_get_now();
        emscripten_resume_main_loop();
    }
    return EM_TRUE;
}

}  // namespace

// Called by the page's pointer handlers, in canvas pixels from the bottom-left corner.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_pointer(int down, float x, float y) {
    Engine::Input::SetPointer(down != 0, {x, y});
}

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        Engine::Log::Error("This browser cannot give the page a WebGL 2 context");
        return 1;
    }
    emscripten_webgl_make_context_current(context);

    Engine::PrefsStore::SetCurrent(std::make_unique<Web::LocalStoragePrefsStore>("edgefall.prefs"));
    const Engine::Int2 size = CanvasSize();
    Engine::Screen::SetSize(size.x, size.y);
    Engine::Screen::SetDpi(static_cast<float>(96.0 * emscripten_get_device_pixel_ratio()));

    page = new Page();
    page->renderer = std::make_unique<Renderer::SceneRenderer>("/content/fonts/DejaVuSans-Bold.ttf");
    page->scene = std::make_unique<Engine::Scene>();
    Demo::BuildDemoScene(*page->scene);
    page->lastMilliseconds = emscripten_get_now();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

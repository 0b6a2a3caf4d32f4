#include "frontends/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/density_step_down.h"
#include "app/frame_pacer.h"
#include "app/key_commands.h"
#include "app/screen_geometry.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/play_data.h"
#include "engine/play_data_analytics.h"
#include "engine/save_text.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "frontends/web/local_storage_prefs_store.h"
#include "frontends/web/page_outbox.h"
#include "frontends/web/web_audio.h"
#include "game/best_results.h"
#include "game/sound_setting.h"
#include "ui/star_row.h"

namespace Web {
namespace {

constexpr const char* kCanvas = "#canvas";

// CSS pixels per inch. A CSS pixel is nominally 1/96 inch, and is on desktop screens, but phones
// and tablets size it as about 1/160 inch (the Android baseline of 160 dp per inch; iOS points
// are 1/163 inch). Reading 96 there made a 0.2-inch swipe threshold only 0.13 inch of real
// travel. A coarse pointer (a finger) tells a phone or tablet from a desktop.
// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(double, CssPixelsPerInch, (), {
    return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ? 160 : 96;
});
// clang-format on

// Whether the device can vibrate: the browser has navigator.vibrate and the pointer is a finger.
// Desktop browsers keep the call too, but no desktop has a motor to answer it.
// clang-format off
EM_JS(void, ShowMessageOverPage, (const char* text), {
    const box = document.createElement('pre');
    box.id = 'edgefall-message';
    box.textContent = UTF8ToString(text);
    box.style.cssText = 'position:fixed;inset:0;margin:0;padding:24px;white-space:pre-wrap;overflow:auto;' +
                        'font:16px sans-serif;color:#102030;background:#e6f2ff;z-index:1';
    document.body.appendChild(box);
});
// clang-format on

// clang-format off
EM_JS(int, PageCanVibrate, (), {
    const touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return (touch && typeof navigator.vibrate === 'function') ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, PageVibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (error) {
        // Refused (no user gesture yet, a frame without permission): the game plays on.
    }
});
// clang-format on

// The canvas's drawing buffer width and height, then its width in CSS pixels, as the page last
// measured them (page.js).
// clang-format off
EM_JS(double, PageView, (int which), {
    return window.edgefallView ? window.edgefallView()[which] : 0;
});
// clang-format on

// The page's safe-area insets in CSS pixels, side 0 left, 1 top, 2 right, 3 bottom (index.html).
// clang-format off
EM_JS(double, PageSafeInset, (int side), {
    return window.edgefallSafeInsets ? window.edgefallSafeInsets()[side] : 0;
});
// clang-format on

// Whether this tab may save: false when another tab of the game holds the save's lock; the page
// then says so on the screen (index.html). Without the page's answer it saves, as it always did.
// clang-format off
EM_JS(int, PageMaySave, (), {
    return (!window.edgefallMaySave || window.edgefallMaySave()) ? 1 : 0;
});
// clang-format on

// Tells the page that the first frame is on the screen: it takes its loading cover away (index.html).
// clang-format off
EM_JS(void, TellPageFirstFrame, (), {
    if (window.edgefallFirstFrame) window.edgefallFirstFrame();
});
// clang-format on

// Asks the page to draw at a lower density: this device cannot hold the frame rate (index.html).
// clang-format off
EM_JS(void, StepPageDensityDown, (), {
    if (window.edgefallStepDensityDown) window.edgefallStepDensityDown();
});
// clang-format on

// Asks the page to hold a screen wake lock, or to let it go (index.html).
// clang-format off
EM_JS(void, SetPageKeepsAwake, (int on), {
    if (window.edgefallKeepAwake) window.edgefallKeepAwake(on !== 0);
});
// clang-format on

// The page's own box for the progress code (index.html): it shows a code for the player to copy,
// or takes one they paste in, since a page may not read the clipboard without asking.
// clang-format off
EM_JS(int, ShowPageCode, (const char* code), {
    if (!window.edgefallShowCode) return 0;
    window.edgefallShowCode(UTF8ToString(code));
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, AskPageForCode, (), {
    if (window.edgefallAskCode) window.edgefallAskCode();
});
// clang-format on

// What was pasted into the page's box, however long (on the heap: a paste may be larger than the
// stack); the caller frees it.
// clang-format off
EM_JS(char*, PastedPageCode, (), {
    var text = window.edgefallPastedCode ? window.edgefallPastedCode() : "";
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});
// clang-format on

struct Page {
    std::unique_ptr<App::Host> host;
    std::unique_ptr<Renderer::SceneRenderer> renderer;
    // Steps the game at its frame rate whatever the display's, and draws only what changed.
    App::FramePacer pacer;
    App::DensityStepDown density;
    // The device could not hold the frame rate: the density steps down once the block has rested
    // a while (the board has arrived, the player is thinking), as making the new drawing buffer
    // takes a long frame of its own.
    bool stepDownDue = false;
    // Since when the block rests, in performance.now() milliseconds.
    double restingSince = 0;
    bool hidden = false;
    bool keepingAwake = false;
    // When the first frame that shows the game was drawn, in the page's performance.now()
    // milliseconds (from the start of navigation); negative until then.
    double firstFrameMilliseconds = -1;
    // Until the renderer has nothing left to make ahead of need.
    bool preparing = true;
    std::string state;
};

Page* page = nullptr;
// Where the text the player pastes into the page's box goes, once they take it in.
Engine::Clipboard::Received pasteReceiver;
// The store the game saves through (owned by PrefsStore::Current()).
LocalStoragePrefsStore* pageStore = nullptr;
// The sound the game plays through (owned by Engine::Audio), its effects made after the first frame.
WebAudio* pageAudio = nullptr;

// Whether the level stands still for the player: its block at rest and no completion playing.
bool BlockAtRest() {
    const Game::LevelController* level = page->host->Game().Manager().Level();
    return level && !level->IsCompleted() && !level->MovementRules().IsMoving(level->PlayerBlock());
}

// Whether a frame drawn now shows the game: its level is built (a frame after the game starts),
// or no level could be and the game says why. Before, a frame would hold only the sky and the
// buttons, and the page keeps its cover up.
bool ShowsTheGame(const Game::GameManager& manager) { return manager.Level() || manager.Stopped(); }

// One animation frame of the page, called by the browser's requestAnimationFrame with its time in
// performance.now() milliseconds; a hidden page gets none, and none is stepped.
EM_BOOL Frame(double now, void*) {
    if (page->hidden) return EM_TRUE;
    const std::optional<float> delta = page->pacer.Step(now / 1000.0, Engine::Application::TargetFrameRate());
    if (!delta) return EM_TRUE;
    page->host->Frame(*delta, PageScreen());
    if (Engine::Application::KeepScreenAwake() != page->keepingAwake) {
        page->keepingAwake = Engine::Application::KeepScreenAwake();
        SetPageKeepsAwake(page->keepingAwake ? 1 : 0);
    }
    // What the first sight of a text or of the stars, or the first sound, would make on the spot
    // is made ahead, a little each frame once the game shows.
    if (page->preparing && page->firstFrameMilliseconds >= 0) {
        const bool glyphsLeft = page->renderer->PrepareAhead();
        const bool starsLeft = UI::StarRow::PaintAhead();
        // The sounds take a few milliseconds a frame: all of them within a second or so on a slow
        // phone, before the first swipe wants one.
        constexpr double kSoundMillisecondsPerFrame = 3;
        const bool soundsLeft = pageAudio && pageAudio->PrepareAhead(kSoundMillisecondsPerFrame);
        page->preparing = glyphsLeft || starsLeft || soundsLeft;
    }
    const App::GameScene& game = page->host->Game();
    // Nothing is drawn under the cover: a frame of the sky and the buttons alone would be
    // composited for nobody, at a cost a phone's browser pays before the game's own first frame.
    if (!ShowsTheGame(game.Manager())) return EM_TRUE;
    if (!page->pacer.ShouldDraw()) return EM_TRUE;
    page->renderer->Render(game.Scene(), game.Camera(), Engine::Screen::Width(), Engine::Screen::Height());
    if (page->density.Drawn(now / 1000.0)) page->stepDownDue = true;
    constexpr double kRestBeforeStepMs = 1000;
    if (!BlockAtRest()) page->restingSince = now;
    if (page->stepDownDue && now - page->restingSince >= kRestBeforeStepMs) {
        page->stepDownDue = false;
        StepPageDensityDown();
    }
    if (page->firstFrameMilliseconds < 0) {
        page->firstFrameMilliseconds = emscripten_get_now();
        TellPageFirstFrame();
    }
    return EM_TRUE;
}

// A closing page runs no Shutdown: the game hears of it from pagehide, which comes after the page
// was hidden (the store is saved then) and, for a page kept for the back button, each time it goes.
// clang-format off
EM_JS(void, CallOnPageHide, (), {
    window.addEventListener("pagehide", function () { _edgefall_page_closing(); });
});
// The page's own listener rather than the glue's event layer, which this one event would bring in.
EM_JS(void, CallOnVisibilityChange, (), {
    document.addEventListener("visibilitychange", function () { _edgefall_visibility(document.hidden ? 1 : 0); });
});
// clang-format on

}  // namespace

// The page made this context while the game downloaded (page.js), with these very attributes: a
// change here is a change there.
bool MakeWebGlContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    // The game draws with WebGL 2's core alone; turning on every extension the browser offers
    // costs the first frame a tenth of a second on a slow phone.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        Engine::Log::Error("This browser cannot give the page a WebGL 2 context");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

App::HostServices PageServices() {
    App::HostServices services;
    auto store = std::make_unique<LocalStoragePrefsStore>("edgefall.prefs", PageMaySave() != 0);
    pageStore = store.get();
    services.store = std::move(store);
    // The page has no file system (the build links none, to keep the download small) and no data
    // folder to hand to a designer, so it keeps no local analytics record; play data it shares.
    services.progression = std::make_unique<Engine::PlayDataProgressionAnalytics>();
    services.events = std::make_unique<Engine::PlayDataEventAnalytics>();
    services.playData = std::make_unique<Engine::PlayData>("web", nullptr, std::make_unique<PageOutbox>());
    if (std::string endpoint = PageOutbox::LocalEndpointFromAddress(); !endpoint.empty()) {
        services.playData->UseEndpoint(std::move(endpoint));
    }
    auto audio = std::make_unique<WebAudio>();
    pageAudio = audio.get();
    services.audio = std::move(audio);
    if (PageCanVibrate()) services.haptics = [](int32_t milliseconds) { PageVibrate(milliseconds); };
    services.clipboard = {[](const std::string& code) { return ShowPageCode(code.c_str()) != 0; },
                          [](Engine::Clipboard::Received received) {
                              pasteReceiver = std::move(received);
                              AskPageForCode();
                          }};
    return services;
}

App::HostScreen PageScreen() {
    // Asked once: whether the pointer is a finger does not change while the page is open.
    static const double cssPixelsPerInch = CssPixelsPerInch();
    const int w = static_cast<int>(PageView(0));
    const int h = static_cast<int>(PageView(1));
    // Canvas pixels per CSS pixel: on dense screens the page caps the drawing buffer below the
    // device's ratio (page.js), and every distance is measured in the buffer's pixels.
    const double cssWidth = PageView(2);
    const double ratio = cssWidth > 0 ? w / cssWidth : emscripten_get_device_pixel_ratio();
    const auto inset = [ratio](int side) { return static_cast<float>(PageSafeInset(side) * ratio); };
    return {{std::max(w, 1), std::max(h, 1)},
            static_cast<float>(cssPixelsPerInch * ratio),
            static_cast<float>(ratio),
            {inset(0), inset(1), inset(2), inset(3)}};
}

void RunPage(std::unique_ptr<App::Host> host, std::unique_ptr<Renderer::SceneRenderer> renderer) {
    page = new Page();
    page->renderer = std::move(renderer);
    page->host = std::move(host);
    CallOnVisibilityChange();
    CallOnPageHide();
    emscripten_request_animation_frame_loop(Frame, nullptr);
}

void ShowPageMessage(const std::string& text) { ShowMessageOverPage(text.c_str()); }

}  // namespace Web

// Called by the page's pointer handlers, in canvas pixels from the bottom-left corner.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_pointer(int down, float x, float y) {
    if (Web::page) Web::page->host->Commands().Pointer(down != 0, {x, y});
}

// Called by the page for each turn of the mouse wheel, in canvas pixels, positive downwards.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_wheel(float pixels) {
    if (Web::page) Web::page->host->Commands().Wheel(pixels);
}

// Called by the page for each key pressed (not repeated), with the browser's name of the key.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_key(const char* key) {
    if (!Web::page) return;
    if (const std::optional<App::PlayerCommand> command = App::KeyCommandOf(key)) {
        Web::page->host->Commands().Give(*command);
    }
}

// Called by the page when it is hidden (another tab, the phone's home screen) or shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_visibility(int hiddenNow) {
    const bool hidden = hiddenNow != 0;
    if (!Web::page || hidden == Web::page->hidden) return;
    Web::page->hidden = hidden;
    Web::page->host->Pause(hidden);
    if (!hidden) Web::page->pacer.Restart(emscripten_get_now() / 1000.0);
}

// Called by the page when it is closed or put away for the back button (pagehide).
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_page_closing() {
    if (Web::page) Web::page->host->Closing();
}

// Called by the page when the tab that saved is closed and this one holds the save's lock now.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_take_over_saving() {
    if (Web::pageStore) Web::pageStore->TakeOverSaving();
}

// Called by the page when the player takes in what they pasted into its progress code box.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_code_pasted() {
    if (!Web::pasteReceiver) return;
    char* text = Web::PastedPageCode();
    const std::string pasted = text ? text : "";
    std::free(text);
    // Taken first: taking the code in may ask for another paste.
    const Engine::Clipboard::Received received = std::move(Web::pasteReceiver);
    Web::pasteReceiver = nullptr;
    received(pasted);
}

// Called by the page every few seconds while it says that progress is not being saved.
extern "C" EMSCRIPTEN_KEEPALIVE void edgefall_retry_save() {
    if (Web::pageStore && Web::pageStore->HasUnsavedChanges()) Web::pageStore->Save();
}

// The level being played (or just completed) and its completion, whether its block is moving and
// whether it is complete, when the first frame showing the game was drawn, the swipes its run has used and its
// best result (null without one), the hints given on it, whether it is a replay and whether the
// level map is open, whether this tab saves (false while another tab of the game does), how many
// frames have been drawn, the game's own clock in seconds (the sum of its frame deltas), what the
// settings panel says of the last progress code copied or pasted (empty when nothing), and where
// the view, the board, the bar and the buttons are (in CSS pixels from the top-left corner) with
// the buttons' words, as JSON text; the level is 0 before the first one starts.
extern "C" EMSCRIPTEN_KEEPALIVE const char* edgefall_state() {
    if (!Web::page) return "{}";
    const Game::GameManager& manager = Web::page->host->Game().Manager();
    const Game::LevelController* level = manager.Level();
    const bool completed = level && level->IsCompleted();
    // Once complete, the level's pieces are on their way back to the pool.
    const bool moving = level && !completed && level->MovementRules().IsMoving(level->PlayerBlock());
    const std::optional<int32_t> best = Game::BestResults::Best(manager.LevelNumber());
    auto flag = [](bool on) { return on ? "true" : "false"; };
    const Game::PlayComforts& comforts = Web::page->host->Game().Comforts();
    std::string& text = Web::page->state;
    text = "{\"level\":" + std::to_string(manager.LevelNumber());
    text += ",\"completion\":" + Engine::NumberText::Fixed(level ? level->Completion() : 0.0f, 4);
    text += ",\"savedLevel\":" + std::to_string(Game::GameManager::CurrentLevel());
    text += std::string(",\"moving\":") + flag(moving) + ",\"completed\":" + flag(completed);
    text += ",\"firstFrameMs\":" + Engine::NumberText::Fixed(Web::page->firstFrameMilliseconds, 1);
    text += ",\"swipes\":" + std::to_string(comforts.SwipesUsed());
    text += ",\"best\":" + (best ? std::to_string(*best) : std::string("null"));
    text += ",\"hints\":" + std::to_string(comforts.HintsUsed());
    text += std::string(",\"replaying\":") + flag(manager.Replaying());
    text += std::string(",\"mapOpen\":") + flag(Web::page->host->Game().MapFlow().IsOpen());
    text += std::string(",\"saves\":") + flag(Web::pageStore && Web::pageStore->Saves());
    text += ",\"framesDrawn\":" + std::to_string(Web::page->pacer.FramesDrawn());
    text += ",\"gameSeconds\":" + Engine::NumberText::Fixed(Web::page->host->Game().Scene().Time(), 4) + ",";
    const UI::SettingsPanel* panel = comforts.settingsPanel.Get();
    const Engine::Text* message = panel ? panel->codeText.Get() : nullptr;
    const bool shown = message && message->GetSceneObject().ActiveInHierarchy();
    text += "\"codeMessage\":" + Engine::SaveText::Quoted(shown ? message->GetText() : "") + ",";
    Web::page->state +=
        App::ScreenGeometry::Measure(Web::page->host->Game()).JsonMembers(Engine::Screen::PixelsPerPoint()) + "}";
    return Web::page->state.c_str();
}

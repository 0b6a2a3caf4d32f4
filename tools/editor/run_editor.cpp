#include "tools/editor/run_editor.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "renderer/framebuffer_capture.h"
#include "renderer/scene_renderer.h"
#include "tools/editor/editor_board_view.h"
#include "tools/editor/editor_panel.h"
#include "tools/editor/editor_play_test.h"
#include "tools/editor/open_editor_session.h"

namespace Tools {
namespace {

// Nothing in the editor moves on its own; a steady step keeps screenshots the same every time.
constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr std::chrono::microseconds kFramePeriod{16'667};

// A stall (a dragged window, a breakpoint) must not turn into one giant step of the game.
constexpr float kLongestDelta = 0.1f;

void UseScreen(EditorHost& host) {
    const Engine::Int2 size = host.DrawableSize();
    Engine::Screen::SetSize(size.x, size.y);
}

// Plays the current layout in the game's own scene until Escape (or P) brings the designer back;
// a closed window ends the play-test and then asks the editor to quit.
void PlayTest(EditorSession& session, const EditorOptions& options, EditorHost& host,
              Renderer::SceneRenderer& renderer) {
    std::string error;
    auto test = EditorPlayTest::Start(options.contentDir, session.Document().Current(), error);
    if (!test) {
        session.PlayTestFailed(error);
        return;
    }
    const Renderer::Look editorLook = renderer.GetLook();
    Renderer::Look look = editorLook;
    const Settings::SceneSettings& scene = test->Game().Content().scene;
    look.background = Renderer::BackgroundGradient{scene.backgroundTopColor, scene.backgroundBottomColor};
    renderer.SetLook(look);

    bool closing = false;
    bool leaving = false;
    auto last = std::chrono::steady_clock::now();
    while (!closing && !leaving) {
        const auto started = std::chrono::steady_clock::now();
        const EditorEvents events = host.Poll(test->Game().Scene().Pointer());
        closing = events.closeRequested;
        for (EditorKey key : events.keys) {
            if (key == EditorKey::Escape || key == EditorKey::P) leaving = true;
            test->HandleKey(key);
        }
        UseScreen(host);
        const float delta = std::min(std::chrono::duration<float>(started - last).count(), kLongestDelta);
        last = started;
        test->Tick(delta);
        if (test->Game().Manager().Stopped()) {
            error = "the game could not build the level";
            break;
        }
        const Engine::Int2 size = host.DrawableSize();
        renderer.Render(test->Game().Scene(), test->Game().Camera(), size.x, size.y);
        host.Present();
        std::this_thread::sleep_until(started + kFramePeriod);
    }
    const int completions = test->LevelsCompleted();
    test.reset();
    renderer.SetLook(editorLook);
    if (error.empty()) {
        session.PlayTestEnded(completions);
    } else {
        session.PlayTestFailed(error);
    }
    if (closing) session.RequestQuit();
}

}  // namespace

int RunEditor(const EditorOptions& options, EditorHost& host) {
    OpenedSession opened = OpenEditorSession(options.levelFile, options.contentDir);
    if (!opened.session) return 1;
    EditorSession& session = *opened.session;

    UseScreen(host);
    Engine::Scene scene;
    EditorBoardView board(scene, opened.look);
    EditorPanel panel(scene);
    Renderer::SceneRenderer renderer(options.contentDir / "fonts" / "DejaVuSans-Bold.ttf");
    session.SetPlayTestAvailable(true);

    for (int frame = 1;; ++frame) {
        const auto started = std::chrono::steady_clock::now();
        const EditorEvents events = host.Poll(scene.Pointer());
        if (events.closeRequested) session.RequestQuit();
        for (EditorKey key : events.keys) session.HandleKey(key);
        if (session.TakePlayTestRequest()) {
            PlayTest(session, options, host, renderer);
        }
        if (session.QuitConfirmed()) break;

        UseScreen(host);
        scene.Tick(kFrameDelta);
        // Picked on the board as it was last drawn, which is what the designer clicked on.
        const Engine::Input& pointer = scene.Pointer();
        if (pointer.PointerPressed() && panel.BoardRegion().Contains(pointer.PointerPosition())) {
            if (const auto cell = board.CellAt(pointer.PointerPosition())) session.ClickCell(*cell);
        }

        panel.Show(session);
        board.Show(session.Document().CurrentGrid());
        board.Frame(panel.BoardRegion());
        const Engine::Int2 size = host.DrawableSize();
        renderer.Render(scene, board.Camera(), size.x, size.y);

        if (options.screenshot && frame >= options.frames) {
            std::vector<uint8_t> pixels = Renderer::ReadFramebuffer(size.x, size.y);
            // The screen is opaque whatever the surface keeps in its alpha channel.
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
            return host.WriteScreenshot(*options.screenshot, size.x, size.y, pixels) ? 0 : 1;
        }
        host.Present();
        if (!options.screenshot) std::this_thread::sleep_until(started + kFramePeriod);
    }
    return 0;
}

}  // namespace Tools

#pragma once
// What the level editor needs of a frontend: the window's events, its drawable size, showing a
// frame, and writing a screenshot. The frontend owns the window and the GL context; the editor
// owns everything drawn in it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/input.h"
#include "engine/math_types.h"
#include "tools/editor/editor_key.h"

namespace Tools {

struct EditorOptions {
    std::filesystem::path levelFile;
    // The game's content: its font, and the settings the solver and the play-test play by.
    std::filesystem::path contentDir;
    // With a screenshot the editor draws `frames` frames, writes the last one and exits.
    std::optional<std::filesystem::path> screenshot;
    int frames = 1;
};

struct EditorEvents {
    // The window is being closed.
    bool closeRequested = false;
    // Key presses since the last poll, in order.
    std::vector<EditorKey> keys;
};

class EditorHost {
public:
    virtual ~EditorHost() = default;
    // Handles the window's pending events; pointer samples and wheel travel go to `pointer`, the
    // polled pointer of the scene in front (the editor's or the play-test's).
    virtual EditorEvents Poll(Engine::Input& pointer) = 0;
    // Pixels of the GL surface.
    virtual Engine::Int2 DrawableSize() const = 0;
    virtual void Present() = 0;
    // `rgba` holds width x height pixels, rows from the top. False, with the reason in the log,
    // when the file cannot be written.
    virtual bool WriteScreenshot(const std::filesystem::path& file, int width, int height,
                                 const std::vector<uint8_t>& rgba) = 0;
};

}  // namespace Tools

#pragma once
// Starts an editing session on a level file: reads it through the game's level list loader and
// reads the content folder's settings: whether a pushed cube pushes the next one, so the solver
// plays the levels as the game does, and the look the board is drawn with.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/editor/editor_look.h"
#include "tools/editor/editor_session.h"

namespace Tools {

struct OpenedSession {
    // Absent when the file cannot be read as a level list; the editor does not start then.
    std::optional<EditorSession> session;
    // The loader's message when it is absent.
    std::string error;
    // The content's look, or the neutral one when the content cannot be read.
    EditorLook look = EditorLook::Neutral();
};

// The loader's messages also go to the engine's log as they are found; its warnings and content
// that cannot be read are the session's first notes.
OpenedSession OpenEditorSession(const std::filesystem::path& levelFile, const std::filesystem::path& contentDir);

}  // namespace Tools

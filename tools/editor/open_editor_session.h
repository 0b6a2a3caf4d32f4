#pragma once
// Starts an editing session on a level file: reads it through the game's level list loader and
// reads from the content folder whether a pushed cube pushes the next one, so the solver plays
// the levels as the game does.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/editor/editor_session.h"

namespace Tools {

struct OpenedSession {
    // Absent when the file cannot be read as a level list; the editor does not start then.
    std::optional<EditorSession> session;
    // The loader's message when it is absent.
    std::string error;
};

// The loader's messages also go to the engine's log as they are found; its warnings and a cube
// settings file that cannot be read are the session's first notes.
OpenedSession OpenEditorSession(const std::filesystem::path& levelFile, const std::filesystem::path& contentDir);

}  // namespace Tools

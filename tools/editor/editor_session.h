#pragma once
// One editing session: the document, and what the designer's keys and clicks do to it, with the
// questions asked before anything is thrown away (deleting a level, quitting with unsaved
// changes) and the one-line status of the last action. No window and no drawing: the frontend
// feeds it keys and clicked cells, and the panel shows what it holds.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"
#include "tools/editor/editor_document.h"
#include "tools/editor/editor_key.h"

namespace Tools {

class EditorSession {
public:
    // `notes` are shown until the first save: the loader's warnings, and anything else said
    // while the editor started.
    EditorSession(EditorDocument document, std::vector<std::string> notes);

    EditorDocument& Document() { return document; }
    const EditorDocument& Document() const { return document; }

    void HandleKey(EditorKey key);
    void ClickCell(Engine::Int2 cell);
    // The window is being closed, or Escape was pressed: quits at once when everything is saved,
    // otherwise asks first and quits on the second request.
    void RequestQuit();
    bool QuitConfirmed() const { return quitConfirmed; }

    // Whether the play-test key can start one; until then it says it is not available.
    void SetPlayTestAvailable(bool available) { playTestAvailable = available; }
    // True once after the play-test key, when a play-test is available and the game can play
    // the current layout.
    bool TakePlayTestRequest();
    // The frontend came back from a play-test, in which the level was completed that many times.
    void PlayTestEnded(int completions);
    // The play-test could not start, or the game stopped it.
    void PlayTestFailed(const std::string& reason);

    // What the last action did, or the question waiting for an answer.
    const std::string& Status() const { return status; }
    const std::vector<std::string>& Notes() const { return notes; }
    static std::string_view Shortcuts();

private:
    enum class Question { None, Delete, Quit };

    void Save();

    EditorDocument document;
    std::vector<std::string> notes;
    std::string status;
    Question question = Question::None;
    bool quitConfirmed = false;
    bool playTestAvailable = false;
    bool playTestRequested = false;
};

}  // namespace Tools

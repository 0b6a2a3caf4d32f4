/*
 * Turns keys and cell clicks into document edits, a status text and two requests to the caller:
 * run a play-test, or quit. An open question takes the next key as its answer, and a click merely
 * dismisses it, so neither edits anything else on the way. The session does not run the play-test
 * itself: the caller takes the request and reports back through PlayTestEnded or PlayTestFailed.
 * Whether quitting needs a question depends on the document's dirty flag.
 */
#include "tools/editor/editor_session.h"

#include <utility>

#include "engine/log.h"

#include "rules/board_layout.h"

namespace Tools {
namespace {

using Settings::Levels::CellCode;

// The words the layout's editing view labels the codes with.
std::string CodeWord(int32_t code) {
    switch (code) {
    case CellCode::Empty: return "empty";
    case CellCode::Floor: return "field";
    case CellCode::Cube: return "cube";
    case CellCode::Player: return "player";
    default: return "code " + std::to_string(code) + " (field)";
    }
}

std::string SizeText(Engine::Int2 size) { return std::to_string(size.x) + " x " + std::to_string(size.y); }

}  // namespace

EditorSession::EditorSession(EditorDocument document, std::vector<std::string> notes)
    : document(std::move(document)), notes(std::move(notes)) {}

std::string_view EditorSession::Shortcuts() {
    return "PgUp/PgDn level   N new   Del delete\n"
           "Arrows resize   P play-test   S save   Esc quit\n"
           "Click a cell: empty > field > cube > player";
}

void EditorSession::HandleKey(EditorKey key) {
    // Taken before the key acts, so that "deleted" names the layout that was removed; afterwards
    // the same index may belong to its neighbour.
    const std::string level = "level " + std::to_string(document.CurrentIndex() + 1);
    if (question == Question::Delete) {
        // The question closes before the key is looked at, so whichever key comes answers it once
        // and is then used up.
        question = Question::None;
        if (key == EditorKey::Y) {
            document.DeleteCurrentLevel();
            status = level + " deleted";
        } else {
            status = level + " kept";
        }
        return;
    }
    if (question == Question::Quit) {
        question = Question::None;
        if (key == EditorKey::Escape) {
            quitConfirmed = true;
        } else if (key == EditorKey::S) {
            Save();
            // A failed save leaves the document dirty, so the editor stays open with the reason in
            // the status instead of losing the changes.
            quitConfirmed = !document.Dirty();
        } else {
            status = "not quitting";
        }
        return;
    }
    switch (key) {
    case EditorKey::PageUp:
        document.SelectPrevious();
        status.clear();
        break;
    case EditorKey::PageDown:
        document.SelectNext();
        status.clear();
        break;
    case EditorKey::Left:
    case EditorKey::Right:
    case EditorKey::Up:
    case EditorKey::Down: {
        // Left and Right change the first grid index's side, Up and Down the second's, and Up
        // shrinks: 3 x 3 becomes 3 x 2.
        const Engine::Int2 delta = key == EditorKey::Left    ? Engine::Int2{-1, 0}
                                   : key == EditorKey::Right ? Engine::Int2{1, 0}
                                   : key == EditorKey::Up    ? Engine::Int2{0, -1}
                                                             : Engine::Int2{0, 1};
        // False means the clamped size equals the old one, which for a single step happens only at
        // a limit, hence the text naming the range.
        const bool resized = document.Grow(delta);
        status = resized ? "size " + SizeText(document.Current().FieldSize())
                         : "size stays " + SizeText(document.Current().FieldSize()) + ": each side is 2 to " +
                               std::to_string(Settings::Levels::LevelSetting::MaxFieldSide);
        break;
    }
    case EditorKey::N:
        document.AddLevel();
        status = "added level " + std::to_string(document.CurrentIndex() + 1);
        break;
    case EditorKey::Delete:
        // Checked before asking, so a Y always meets a list from which a layout can be deleted.
        if (document.LevelCount() <= 1) {
            status = "the only level cannot be deleted: a level file needs one";
        } else {
            question = Question::Delete;
            status = "delete " + level + "? Y deletes it, any other key keeps it";
        }
        break;
    case EditorKey::S: Save(); break;
    case EditorKey::P:
        if (!playTestAvailable) {
            status = "play-test: not available yet";
        } else if (!document.Analysis().Valid()) {
            // The reason is read only on this branch, where the analysis is not valid; a valid
            // layout has no reason to show.
            status = "play-test: " + level + " cannot be played: " + *document.Analysis().invalidReason;
        } else {
            // Only a flag is raised here; the editor's state stays as it is until the caller picks
            // the request up.
            playTestRequested = true;
            status = "play-testing " + level + ": arrows swipe, Esc returns to the editor";
        }
        break;
    case EditorKey::Escape: RequestQuit(); break;
    // Y has a meaning only while the delete question is open, and that case has returned above.
    case EditorKey::Y:
    case EditorKey::Other: break;
    }
}

void EditorSession::ClickCell(Engine::Int2 cell) {
    if (question != Question::None) {
        question = Question::None;
        status = "question dismissed";
        return;
    }
    if (!document.CycleCell(cell)) return;
    const auto& grid = document.CurrentGrid();
    // The grid is read after the edit, so the status names the new code: clicking a floor cell
    // reports "cube".
    status = "cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "): " + CodeWord(grid[cell.x][cell.y]);
}

void EditorSession::RequestQuit() {
    // A second request while the question is open counts as a yes. An Esc answering the question
    // is handled in HandleKey and does not get here.
    if (!document.Dirty() || question == Question::Quit) {
        quitConfirmed = true;
        return;
    }
    question = Question::Quit;
    status = "unsaved changes: Esc again quits without saving, S saves and quits, any other key stays";
}

// Reading the flag also clears it, so one press of P starts one play-test even if the caller asks
// every frame.
bool EditorSession::TakePlayTestRequest() { return std::exchange(playTestRequested, false); }

void EditorSession::PlayTestEnded(int completions) {
    status = "back from the play-test: level completed " + std::to_string(completions) +
             (completions == 1 ? " time" : " times");
}

void EditorSession::PlayTestFailed(const std::string& reason) { status = "play-test: " + reason; }

void EditorSession::Save() {
    const SaveResult result = document.Save();
    const std::string name = document.File().filename().string();
    // Said on stderr too, for a designer who keeps a terminal beside the window.
    if (!result.written) {
        status = "not saved: " + result.error;
        Engine::Log::Error(status);
        // Returning here keeps the notes already shown, as nothing new was saved for them to
        // describe.
        return;
    }
    Engine::Log::Info("saved " + document.File().string());
    for (const std::string& problem : result.problems) Engine::Log::Warning(document.File().string() + ": " + problem);
    // The loader's warnings or the last save's problems are replaced, so a save without problems
    // empties the notes.
    notes = result.problems;
    status = result.problems.empty() ? "saved " + name
                                     : "saved " + name + " with " + std::to_string(result.problems.size()) +
                                           (result.problems.size() == 1 ? " problem" : " problems");
}

}  // namespace Tools

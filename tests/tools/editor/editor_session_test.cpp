/*
 * Drives an editor session by keys and cell clicks, and reads back its status line, notes,
 * document, and quit and play-test flags. A session comes from opening a level file on disk, which
 * the fixture writes from pictures into a folder made for the test. Delete, and quit with unsaved
 * changes, take two steps: the first key only asks, and the next one is taken as the answer. The
 * last tests open files that fail or load with warnings, and check what reaches the caller and
 * what reaches the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "tests/tools/editor/editor_test_files.h"
#include "tools/editor/editor_session.h"
#include "tools/editor/open_editor_session.h"

namespace {

using Tools::EditorKey;
using Tools::EditorSession;

class EditorSessionTest : public Testing::EditorFilesTest {
protected:
    // Writes levels.json anew on each call, so a second session in the same test starts from fresh
    // content and not from what an earlier one saved.
    EditorSession Open(const std::vector<std::vector<std::string>>& pictures) {
        auto opened = Tools::OpenEditorSession(WriteLevels(pictures), EDGEFALL_CONTENT_DIR);
        EXPECT_TRUE(opened.session) << opened.error;
        return std::move(*opened.session);
    }
};

TEST_F(EditorSessionTest, DeletingALevelWaitsForYes) {
    EditorSession session = Open({{"P.c", "..."}, {"Pc", ".."}, {"cP", ".."}});
    session.HandleKey(EditorKey::PageDown);
    session.HandleKey(EditorKey::Delete);
    EXPECT_EQ(session.Status(), "delete level 2? Y deletes it, any other key keeps it");
    session.HandleKey(EditorKey::S);  // an answer, not a save
    EXPECT_EQ(session.Status(), "level 2 kept");
    EXPECT_EQ(session.Document().LevelCount(), 3u);
    EXPECT_FALSE(session.Document().Dirty());

    session.HandleKey(EditorKey::Delete);
    session.HandleKey(EditorKey::Y);
    EXPECT_EQ(session.Status(), "level 2 deleted");
    EXPECT_EQ(session.Document().LevelCount(), 2u);
    // The former level 3 has moved up and is now current. Fields are stored column by column, top
    // to bottom: "cP" over ".." gives 2, 1 for the left column and 3, 1 for the right.
    EXPECT_EQ(session.Document().Current().SerializedField(), (std::vector<int32_t>{2, 1, 3, 1}));

    session.HandleKey(EditorKey::Delete);
    session.HandleKey(EditorKey::Y);
    session.HandleKey(EditorKey::Delete);
    EXPECT_EQ(session.Status(), "the only level cannot be deleted: a level file needs one");
    // With one level left no question was asked, so this Y answers nothing and the level stays.
    session.HandleKey(EditorKey::Y);
    EXPECT_EQ(session.Document().LevelCount(), 1u);
}

TEST_F(EditorSessionTest, QuittingWithUnsavedChangesAsksFirst) {
    EditorSession clean = Open({{"P.c", "..."}});
    clean.RequestQuit();
    EXPECT_TRUE(clean.QuitConfirmed()) << "nothing to lose";

    EditorSession stays = Open({{"P.c", "..."}});
    stays.ClickCell({1, 0});
    stays.HandleKey(EditorKey::Escape);
    EXPECT_FALSE(stays.QuitConfirmed());
    EXPECT_EQ(stays.Status(),
              "unsaved changes: Esc again quits without saving, S saves and quits, any other key stays");
    stays.HandleKey(EditorKey::N);
    EXPECT_FALSE(stays.QuitConfirmed());
    EXPECT_EQ(stays.Document().LevelCount(), 1u) << "the answer does nothing else";
    stays.RequestQuit();
    stays.RequestQuit();  // closing the window twice
    EXPECT_TRUE(stays.QuitConfirmed());

    EditorSession saves = Open({{"P.c", "..."}});
    saves.ClickCell({1, 0});
    saves.HandleKey(EditorKey::Escape);
    saves.HandleKey(EditorKey::S);
    EXPECT_TRUE(saves.QuitConfirmed());
    EXPECT_FALSE(saves.Document().Dirty());
    EXPECT_EQ(saves.Status(), "saved levels.json");
}

TEST_F(EditorSessionTest, KeysEditAndSayWhatTheyDid) {
    EditorSession session = Open({{"P.c", "..."}});
    // The 3 x 2 board gets a fourth column; the cell (3, 1) clicked below exists only because of
    // it.
    session.HandleKey(EditorKey::Right);
    EXPECT_EQ(session.Status(), "size 4 x 2");
    // Up would take the height from 2 to 1, under the smallest side, so the size stays.
    session.HandleKey(EditorKey::Up);
    EXPECT_EQ(session.Status(), "size stays 4 x 2: each side is 2 to 64");
    session.ClickCell({3, 1});
    EXPECT_EQ(session.Status(), "cell (3, 1): cube");
    session.ClickCell({9, 9});  // off the grid: nothing
    EXPECT_EQ(session.Status(), "cell (3, 1): cube");
    session.HandleKey(EditorKey::P);
    EXPECT_EQ(session.Status(), "play-test: not available yet");
    EXPECT_FALSE(session.TakePlayTestRequest());

    session.SetPlayTestAvailable(true);
    session.HandleKey(EditorKey::P);
    // Taking the request also clears it, so a caller that polls for it starts one play-test per
    // key press.
    EXPECT_TRUE(session.TakePlayTestRequest());
    EXPECT_FALSE(session.TakePlayTestRequest()) << "one request per key press";
    session.PlayTestEnded(1);
    EXPECT_EQ(session.Status(), "back from the play-test: level completed 1 time");

    session.ClickCell({0, 0});
    session.ClickCell({0, 0});  // player, then a hole: no start
    session.HandleKey(EditorKey::P);
    EXPECT_FALSE(session.TakePlayTestRequest());
    EXPECT_EQ(session.Status(), "play-test: level 1 cannot be played: no cell holds the player start (code 3)");
}

TEST_F(EditorSessionTest, SavingAnInvalidFileListsItsProblems) {
    EditorSession session = Open({{"P.c", "..."}, {"Pc", ".."}});
    session.ClickCell({0, 0});  // the start becomes a hole
    // The capture starts after opening and clicking, so its entries are those of the save alone
    // and can be compared as a whole.
    Engine::LogCapture log;
    // An invalid level does not stop the save: the document is no longer dirty afterwards, and the
    // problem becomes a note. The status gives the short file name, the log the full path.
    session.HandleKey(EditorKey::S);
    EXPECT_EQ(session.Status(), "saved levels.json with 1 problem");
    EXPECT_EQ(session.Notes(), std::vector<std::string>{"level 1: no cell holds the player start (code 3)"});
    EXPECT_FALSE(session.Document().Dirty());
    const std::string file = session.Document().File().string();
    EXPECT_EQ(log.Entries(),
              (std::vector<Engine::LogEntry>{
                  {Engine::LogSeverity::Information, "saved " + file},
                  {Engine::LogSeverity::Warning, file + ": level 1: no cell holds the player start (code 3)"}}));
}

TEST_F(EditorSessionTest, AFileThatCannotBeReadStartsNoSession) {
    Engine::LogCapture log;
    const auto missing = dir / "missing.json";
    const auto opened = Tools::OpenEditorSession(missing, EDGEFALL_CONTENT_DIR);
    EXPECT_FALSE(opened.session);
    EXPECT_EQ(opened.error, missing.string() + ": cannot be read: No such file or directory");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, opened.error)) << "the message also goes to the log";

    const auto broken = Tools::OpenEditorSession(Write("broken.json", "{\"levelSettings\": ["), EDGEFALL_CONTENT_DIR);
    EXPECT_FALSE(broken.session);
    EXPECT_NE(broken.error.find("broken.json"), std::string::npos) << broken.error;

    const auto empty = Tools::OpenEditorSession(Write("empty.json", R"({"levelSettings": []})"), EDGEFALL_CONTENT_DIR);
    EXPECT_FALSE(empty.session);
    EXPECT_NE(empty.error.find("the level list is empty"), std::string::npos) << empty.error;
}

TEST_F(EditorSessionTest, TheLoadersWarningsAreTheFirstNotes) {
    Engine::LogCapture log;
    const auto file =
        Write("one.json",
              R"({"levelSettings": [{"fieldSize": {"x": 2, "y": 2}, "serializedField": [1, 1, 2, 1]}], "extra": 1})");
    // The content folder does not exist. That costs the session the game's settings, but it still
    // opens.
    auto opened = Tools::OpenEditorSession(file, dir / "no-content");
    ASSERT_TRUE(opened.session) << opened.error;
    const auto& notes = opened.session->Notes();
    // Three notes come from the loader and begin with the file's path; the fourth is about the
    // solver and is not logged as a warning, hence the 3 below.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 3u) << "the loader's warnings also go to the log";
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(notes[k].rfind(file.string() + ": ", 0), 0u) << notes[k];
    // Without the game's settings the solver still runs, and says what it assumed.
    EXPECT_NE(notes[3].find("; the solver lets pushed cubes push on"), std::string::npos) << notes[3];
}

}  // namespace

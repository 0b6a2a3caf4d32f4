/*
 * Drives an editor document through resizing, cell edits, level list changes and saving, and
 * compares the stored codes, the working grid, the analysis and the written file with what is
 * expected. Documents come from text pictures, parsed JSON or files in the fixture's folder. Codes
 * are stored column by column, so cell (x, y) sits at index x * height + y, where 0 is a hole, 1
 * floor, 2 a cube and 3 the player start. An edit marks the document dirty and changes its
 * analysis; a successful save clears the mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "settings/levels/levels_loader.h"
#include "tests/tools/editor/editor_test_files.h"
#include "tools/editor/editor_document.h"
#include "tools/editor/stored_levels_text.h"

namespace {

using Engine::Int2;
using Settings::Levels::LevelSetting;
using Testing::LevelsFromPictures;
using Tools::EditorDocument;

// The first string of a picture is the row y = 0. The file name is only a placeholder, since no
// test saves a document made here.
EditorDocument DocumentOf(const std::vector<std::vector<std::string>>& pictures,
                          size_t searchLimit = Tools::kEditorSearchStateLimit) {
    return EditorDocument("unused.json", LevelsFromPictures(pictures), true, searchLimit);
}

// The working grid must be the stored array read back, or what is shown is not what is saved.
void ExpectGridMatchesStoredForm(const EditorDocument& document) {
    const LevelSetting& layout = document.Current();
    const Int2 size = layout.FieldSize();
    // ASSERT leaves only this helper, not the calling test. The count is checked first because
    // codes that do not fit the size are shown as an all-floor grid, so comparing grids alone
    // could miss the mismatch.
    ASSERT_EQ(layout.SerializedField().size(), static_cast<size_t>(size.x * size.y));
    EXPECT_EQ(document.CurrentGrid(), layout.Field());
    ASSERT_EQ(document.CurrentGrid().size(), static_cast<size_t>(size.x));
}

int PlayerCells(const EditorDocument& document) {
    const auto& codes = document.Current().SerializedField();
    return static_cast<int>(std::count(codes.begin(), codes.end(), 3));
}

// One resize: delta is added to the picture's size, and changes is what both Grow and Dirty must
// report. size and codes describe the whole result, so they are given even when nothing changes.
struct ResizeCase {
    const char* name;
    std::vector<std::string> picture;
    Int2 delta;
    bool changes;
    Int2 size;
    std::vector<int32_t> codes;
    const char* reason;  // nullptr: valid
};

// A new height shifts codes although no cell moves: the cube at (2, 0) sits at index 2 * 2 + 0 = 4
// in the 3 x 2 layout and at 2 * 3 + 0 = 6 once the height is 3. A new width only adds or drops
// codes at the end.
TEST(EditorDocumentTest, ResizeKeepsTheCellsThatFitAndRebuildsTheGrid) {
    const std::vector<ResizeCase> cases = {
        {"wider: a floor column on the right", {"P.c", "..."}, {1, 0}, true, {4, 2}, {3, 1, 1, 1, 2, 1, 1, 1}, nullptr},
        {"taller: a floor row at the bottom",
         {"P.c", "..."},
         {0, 1},
         true,
         {3, 3},
         {3, 1, 1, 1, 1, 1, 2, 1, 1},
         nullptr},
        {"narrower: the right column goes", {"P.c", "..."}, {-1, 0}, true, {2, 2}, {3, 1, 1, 1}, nullptr},
        {"losing the player start",
         {"c.P", "..."},
         {-1, 0},
         true,
         {2, 2},
         {2, 1, 1, 1},
         "no cell holds the player start (code 3)"},
        {"no side below 2", {"P.", "c."}, {-1, 0}, false, {2, 2}, {3, 2, 1, 1}, nullptr},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorDocument document = DocumentOf({c.picture});
        EXPECT_EQ(document.Grow(c.delta), c.changes);
        EXPECT_EQ(document.Dirty(), c.changes);
        EXPECT_EQ(document.Current().FieldSize(), c.size);
        EXPECT_EQ(document.Current().SerializedField(), c.codes);
        ExpectGridMatchesStoredForm(document);
        if (c.reason) {
            EXPECT_EQ(document.Analysis().invalidReason.value_or(""), c.reason);
        } else {
            EXPECT_TRUE(document.Analysis().Valid());
        }
    }
}

TEST(EditorDocumentTest, ResizeKeepsSidesWithinTheLargestBoard) {
    EditorDocument document = DocumentOf({{"P.", ".."}});
    // 1000 is cut to MaxFieldSide, which still counts as a change because the width was 2. One
    // more column is then cut back to the same size, so Grow reports false.
    EXPECT_TRUE(document.Resize({1000, 3}));
    EXPECT_EQ(document.Current().FieldSize(), (Int2{LevelSetting::MaxFieldSide, 3}));
    ExpectGridMatchesStoredForm(document);
    EXPECT_FALSE(document.Grow({1, 0}));
}

TEST(EditorDocumentTest, ResizeMakesALoadedLayoutThatDidNotMatchItsSizeConsistent) {
    // A size of 1 is raised to 2 when the list loads; the three stored codes then no longer fit
    // the 2 x 3 grid, which the game builds as all floor and cannot play.
    const auto loaded = Settings::Levels::LevelsLoader::Parse(
        R"({"levelSettings": [{"fieldSize": {"x": 1, "y": 3}, "serializedField": [3, 2, 1]}]})", "odd.json");
    ASSERT_TRUE(loaded);
    EditorDocument document("odd.json", loaded.Value(), true);
    EXPECT_EQ(document.Current().FieldSize(), (Int2{2, 3}));
    EXPECT_EQ(document.CurrentGrid(), (LevelSetting::Grid{{1, 1, 1}, {1, 1, 1}}));
    EXPECT_EQ(document.Analysis().invalidReason.value_or(""),
              "the stored field holds 3 codes, but a 2 x 3 grid needs 6");

    // Grow rebuilds the codes from the grid on show, not from the three loaded ones: 2 x 4 cells
    // give eight floor codes. The count now fits, so the reason changes to the missing start.
    ASSERT_TRUE(document.Grow({0, 1}));
    EXPECT_EQ(document.Current().SerializedField(), std::vector<int32_t>(8, 1));
    ExpectGridMatchesStoredForm(document);
    EXPECT_EQ(document.Analysis().invalidReason.value_or(""), "no cell holds the player start (code 3)");
}

TEST(EditorDocumentTest, ClickingCyclesTheCodesAndOtherCodesMoveOnAsFloor) {
    EXPECT_EQ(EditorDocument::NextCode(0), 1);
    EXPECT_EQ(EditorDocument::NextCode(1), 2);
    EXPECT_EQ(EditorDocument::NextCode(2), 3);
    EXPECT_EQ(EditorDocument::NextCode(3), 0);
    // A code outside 0 to 3 counts as floor, so its successor is 2, the same as for 1.
    EXPECT_EQ(EditorDocument::NextCode(7), 2);
    EXPECT_EQ(EditorDocument::NextCode(-1), 2);

    // (2, 0) is a hole: then field, cube, player (which moves the start there), hole, field.
    const std::vector<int32_t> expected[] = {
        {3, 1, 1, 1, 1, 1}, {3, 1, 1, 1, 2, 1}, {1, 1, 1, 1, 3, 1}, {1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1}};
    EditorDocument fresh = DocumentOf({{"P. ", "..."}});
    std::vector<std::vector<int32_t>> seen;
    for (int click = 0; click < 5; ++click) {
        // With height 2, (2, 0) is index 4. The third click makes it the start and turns index 0
        // into floor; the fourth makes it a hole without giving the old start back, so the fifth
        // leaves six floor codes.
        ASSERT_TRUE(fresh.CycleCell({2, 0}));
        seen.push_back(fresh.Current().SerializedField());
        ExpectGridMatchesStoredForm(fresh);
    }
    EXPECT_EQ(seen, std::vector<std::vector<int32_t>>(std::begin(expected), std::end(expected)));
    EXPECT_TRUE(fresh.Dirty());

    EXPECT_FALSE(fresh.CycleCell({3, 0}));
    EXPECT_FALSE(fresh.CycleCell({0, -1}));
}

TEST(EditorDocumentTest, ALayoutKeepsOnePlayerStart) {
    // Loaded with two starts, of which the game uses the first; a third one replaces both.
    const auto loaded = Settings::Levels::LevelsLoader::Parse(
        R"({"levelSettings": [{"fieldSize": {"x": 2, "y": 2}, "serializedField": [3, 2, 1, 3]}]})", "two.json");
    ASSERT_TRUE(loaded);
    EditorDocument document("two.json", loaded.Value(), true);
    // The loaded starts are at indexes 0 and 3, and (1, 0) is index 1 * 2 + 0 = 2. Both old starts
    // turn into floor, while the cube at index 1 stays.
    ASSERT_TRUE(document.SetCell({1, 0}, 3));
    EXPECT_EQ(document.Current().SerializedField(), (std::vector<int32_t>{1, 2, 3, 1}));
    EXPECT_EQ(PlayerCells(document), 1);
    EXPECT_EQ(document.Current().GetPlayerGridPosition(), (Int2{1, 0}));
    ExpectGridMatchesStoredForm(document);
}

TEST(EditorDocumentTest, ValidityAndSolutionFollowEveryEdit) {
    EditorDocument document = DocumentOf({{"c..", "...", "..P"}});
    // Checks both texts together: an invalid layout has an empty solution text, while one without
    // a cube is still valid and is reported as unsolvable.
    const auto expect = [&](const std::string& validity, const std::string& solution) {
        EXPECT_EQ(document.Analysis().ValidityText(), validity);
        EXPECT_EQ(document.Analysis().SolutionText(), solution);
    };
    expect("valid", "min swipes 2, solution UL");
    document.CycleCell({0, 0});  // the cube becomes the start; the old start is plain floor
    expect("valid", "unsolvable: no cube, so the level never completes");
    document.CycleCell({0, 0});  // a hole: no start left
    expect("invalid: no cell holds the player start (code 3)", "");
    document.CycleCell({2, 2});
    document.CycleCell({2, 2});  // field, cube, player
    expect("valid", "unsolvable: no cube, so the level never completes");
    for (int click = 0; click < 2; ++click) document.CycleCell({0, 0});  // hole, field, cube
    expect("valid", "min swipes 2, solution UL");
    document.Grow({0, -1});  // the start's row goes
    expect("invalid: no cell holds the player start (code 3)", "");
}

TEST(EditorDocumentTest, ASearchPastItsLimitSaysSo) {
    // The limit of 5 states stops the search before it has an answer, which must be told apart
    // from a finding that none exists. The same picture is solved under the default limit.
    EditorDocument document = DocumentOf({{"c.c.", ".c.P", "c..c", ".c.."}}, 5);
    EXPECT_EQ(document.Analysis().solution.outcome, Rules::SolveOutcome::LimitReached);
    EXPECT_EQ(document.Analysis().SolutionText().rfind("search limit reached (", 0), 0u)
        << document.Analysis().SolutionText();
    EXPECT_EQ(DocumentOf({{"c.c.", ".c.P", "c..c", ".c.."}}).Analysis().solution.outcome, Rules::SolveOutcome::Solved);

    // Column x = 2 is a hole in both rows, cutting the cube off from the start.
    EditorDocument stuck = DocumentOf({{"P. c", ".. ."}});
    EXPECT_EQ(stuck.Analysis().SolutionText().rfind("unsolvable (", 0), 0u) << stuck.Analysis().SolutionText();
}

TEST(EditorDocumentTest, LevelsAreAddedAfterTheCurrentOneAndTheLastCannotBeDeleted) {
    EditorDocument document = DocumentOf({{"P.", "c."}, {"Pc", ".."}});
    document.SelectNext();
    document.SelectNext();  // stays on the last
    EXPECT_EQ(document.CurrentIndex(), 1u);
    document.SelectPrevious();
    document.AddLevel();
    EXPECT_EQ(document.LevelCount(), 3u);
    EXPECT_EQ(document.CurrentIndex(), 1u);
    // The designer's starting layout, with a stored array that matches what is shown.
    EXPECT_EQ(document.Current().FieldSize(), (Int2{2, 2}));
    EXPECT_EQ(document.Current().SerializedField(), (std::vector<int32_t>{1, 1, 1, 1}));
    ExpectGridMatchesStoredForm(document);
    EXPECT_EQ(document.Analysis().invalidReason.value_or(""), "no cell holds the player start (code 3)");
    EXPECT_TRUE(document.Dirty());

    EXPECT_TRUE(document.DeleteCurrentLevel());
    EXPECT_EQ(document.Levels()[1].SerializedField(), (std::vector<int32_t>{3, 1, 2, 1}));
    // Deleting the last entry moves the selection back to index 0, as index 1 no longer exists.
    // With one level left, the next delete is refused.
    document.Select(1);
    EXPECT_TRUE(document.DeleteCurrentLevel());
    EXPECT_EQ(document.CurrentIndex(), 0u);
    EXPECT_FALSE(document.DeleteCurrentLevel());
    EXPECT_EQ(document.LevelCount(), 1u);
}

class EditorSaveTest : public Testing::EditorFilesTest {};

TEST_F(EditorSaveTest, SavesTheStoredFormAtomicallyAndReloadsIdentically) {
    const auto file = WriteLevels({{"P.c", "..."}, {"c..", "...", "..P"}});
    const auto loaded = Settings::Levels::LevelsLoader::Load(file);
    ASSERT_TRUE(loaded);
    EditorDocument document(file, loaded.Value(), true);
    document.Select(1);
    // 3 x 3 becomes 4 x 3, so (3, 0) is a new floor cell at index 3 * 3 + 0 = 9. One click turns
    // its 1 into the 2 expected there after reloading.
    document.Grow({1, 0});
    document.CycleCell({3, 0});

    const Tools::SaveResult result = document.Save();
    EXPECT_TRUE(result.written) << result.error;
    EXPECT_TRUE(result.problems.empty());
    EXPECT_FALSE(document.Dirty());
    EXPECT_EQ(Files(), std::vector<std::string>{"levels.json"}) << "no temporary file stays behind";

    const std::string saved = Read(file);
    EXPECT_EQ(saved, Tools::StoredLevelsText(document.Levels()));
    // Starts after the save, so an entry here means the loader had something to say about the
    // written file.
    Engine::LogCapture log;
    const auto reloaded = Settings::Levels::LevelsLoader::Load(file);
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(reloaded.Value().LevelSettings().size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(reloaded.Value().LevelSettings()[k].FieldSize(), document.Levels()[k].FieldSize());
        EXPECT_EQ(reloaded.Value().LevelSettings()[k].SerializedField(), document.Levels()[k].SerializedField());
    }
    EXPECT_EQ(reloaded.Value().LevelSettings()[1].SerializedField(),
              (std::vector<int32_t>{2, 1, 1, 1, 1, 1, 1, 1, 3, 2, 1, 1}));
    EXPECT_EQ(Tools::StoredLevelsText(reloaded.Value().LevelSettings()), saved);
}

// Compares the text itself, so the shipped file must be laid out exactly as the writer does it: a
// changed space fails even when the levels are equal.
TEST_F(EditorSaveTest, TheShippedLevelFileSavesUnchanged) {
    const std::filesystem::path shipped = std::filesystem::path(EDGEFALL_CONTENT_DIR) / "levels.json";
    const auto loaded = Settings::Levels::LevelsLoader::Load(shipped);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Tools::StoredLevelsText(loaded.Value().LevelSettings()), Read(shipped));
}

TEST_F(EditorSaveTest, AnInvalidFileIsWrittenWithItsProblemsListed) {
    const auto file = WriteLevels({{"P.c", "..."}, {"..c", "..."}});
    Engine::LogCapture log;
    const auto loaded = Settings::Levels::LevelsLoader::Load(file);
    ASSERT_TRUE(loaded);
    EditorDocument document(file, loaded.Value(), true);
    document.Select(0);
    // With height 4 the cube at (2, 0) moves from index 4 to 2 * 4 + 0 = 8, where the reloaded
    // codes must show it.
    document.Grow({0, 2});
    document.CycleCell({0, 0});  // the start becomes a hole

    // Validity does not block a save: the problems come back beside written, numbered from level
    // 1, and cover the second level although it was never selected or edited.
    const Tools::SaveResult result = document.Save();
    EXPECT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.problems, (std::vector<std::string>{"level 1: no cell holds the player start (code 3)",
                                                         "level 2: no cell holds the player start (code 3)"}));
    const auto reloaded = Settings::Levels::LevelsLoader::Load(file);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded.Value().LevelSettings()[0].SerializedField(),
              (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1}));
    EXPECT_EQ(reloaded.Warnings().size(), 2u);
}

TEST_F(EditorSaveTest, AFailedSaveLeavesTheTargetAndNoTemporaryFile) {
    // A folder where the file should be: the temporary file is written, but cannot replace it.
    const auto target = dir / "levels.json";
    std::filesystem::create_directories(target / "inside");
    EditorDocument document(target, LevelsFromPictures({{"P.c", "..."}}), true);
    document.CycleCell({1, 1});

    const Tools::SaveResult result = document.Save();
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error.rfind("cannot replace " + target.string() + ": ", 0), 0u) << result.error;
    EXPECT_TRUE(document.Dirty());
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(Files(), std::vector<std::string>{"levels.json"});

    // Here the parent folder is missing, so the save already fails when creating a file, before
    // any replacing.
    EditorDocument nowhere(dir / "missing" / "levels.json", LevelsFromPictures({{"P.c", "..."}}), true);
    const Tools::SaveResult missing = nowhere.Save();
    EXPECT_FALSE(missing.written);
    EXPECT_EQ(missing.error.rfind("cannot create ", 0), 0u) << missing.error;
}

}  // namespace

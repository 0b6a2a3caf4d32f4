// The store in a file: values come back with their types, a save that does not read is kept
// aside under a name of its own, one that cannot be read at all is left alone and never saved
// over, and a second copy of the game on the same file leaves it to the first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/file_prefs_store.h"
#include "engine/log_capture.h"

using namespace Engine;
namespace fs = std::filesystem;

// Works on real files in a folder named after both the process and the test, so neither parallel
// runs nor other tests meet in it. Files() lists all the names in the folder, which lets a test
// check what the store leaves behind as well as what it saves.
class FilePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("edgefall-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode allows a byte for byte comparison. A missing file reads as an empty string, so a
    // match proves that the file exists only when the expected text is not empty.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir, file;
};

TEST_F(FilePrefsStoreTest, SavedValuesComeBackWithTheirTypes) {
    {
        // The inner scope destroys this store before the next one opens, so the values read below
        // come from disk.
        FilePrefsStore store(file);
        store.SetInt("CurrentLevel", 7);
        store.SetFloat("Volume", 0.5f);
        store.SetString("ApplicationCloseTime", "12/23/2026 08:00:00");
        ASSERT_TRUE(store.Save());
        // A second save with nothing changed in between must succeed as well.
        ASSERT_TRUE(store.Save());
    }
    FilePrefsStore again(file);
    EXPECT_EQ(again.GetInt("CurrentLevel"), 7);
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(again.GetString("ApplicationCloseTime"), "12/23/2026 08:00:00");
    EXPECT_EQ(again.GetInt("Volume", -1), -1) << "a value of another type reads as the fallback";
    EXPECT_EQ(Files(), (std::set<std::string>{"prefs.json", "prefs.json.lock"})) << "no temporary file is left";
}

TEST_F(FilePrefsStoreTest, EachCorruptFileIsKeptAsideUnderANameOfItsOwn) {
    // Two kinds of damage: JSON that breaks off in the middle, and JSON that parses but is an
    // array where an object is needed.
    const std::string first = "{\"CurrentLevel\": 3,";
    const std::string second = "[\"not an object\"]";
    std::ofstream(file) << first;
    {
        LogCapture capture;
        FilePrefsStore store(file);
        EXPECT_FALSE(store.HasKey("CurrentLevel"));
        ASSERT_EQ(capture.Count(LogSeverity::Warning), 1u);
        EXPECT_NE(capture.Entries()[0].message.find("it was moved to " + (dir / "prefs.json.corrupt").string()),
                  std::string::npos)
            << capture.Entries()[0].message;
        // With the bad file moved away its name is free again, so this store can save as usual.
        store.SetInt("CurrentLevel", 1);
        ASSERT_TRUE(store.Save());
    }
    // Damages the save that was just written. The name ending in .corrupt is taken by now, so this
    // copy has to get a number.
    std::ofstream(file, std::ios::trunc) << second;
    FilePrefsStore store(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(Read(dir / "prefs.json.corrupt"), first) << "the first kept copy is never overwritten";
    EXPECT_EQ(Read(dir / "prefs.json.corrupt-2"), second);
    // The damaged file was moved away, so this save puts a prefs.json back; resize_file below
    // throws if there is none.
    ASSERT_TRUE(store.Save());

    // A file far larger than any save is not read in, but kept aside all the same.
    fs::resize_file(file, FilePrefsStore::MaxFileSize + 1);
    FilePrefsStore big(file);
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt-3"));
    EXPECT_EQ(fs::file_size(dir / "prefs.json.corrupt-3"), FilePrefsStore::MaxFileSize + 1);
}

// Common file systems limit a name to 255 bytes. 250 + 5 for ".lock" just fits, while 250 + 8 for
// ".corrupt" does not, so the move fails without any change of permissions.
TEST_F(FilePrefsStoreTest, ACorruptFileThatCannotBeMovedAsideIsLeftInPlaceAndNeverSavedOver) {
    // A name with room for ".lock" but not for ".corrupt" makes the move fail for real.
    const fs::path longFile = dir / std::string(250, 'p');
    std::ofstream(longFile) << "{broken";
    LogCapture capture;
    FilePrefsStore store(longFile);
    bool honest = false;
    for (const LogEntry& entry : capture.Entries()) {
        // All three conditions must hold for the same message. The last one rules out the wording
        // used after a successful move, which would send the player looking for a copy that does
        // not exist.
        honest |= entry.message.find("could not be moved aside") != std::string::npos &&
                  entry.message.find("it is left as it is") != std::string::npos &&
                  entry.message.find("was moved") == std::string::npos;
    }
    EXPECT_TRUE(honest) << "the warning says the copy was not kept";
    store.SetInt("CurrentLevel", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Read(longFile), "{broken");
    EXPECT_TRUE(store.NotSaving());
}

TEST_F(FilePrefsStoreTest, AFileThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    // Each case puts something at the path that exists but is not a regular file. Opening a pipe
    // for reading normally waits for a writer, and none ever comes here. The link names itself, so
    // following it can never end.
    const struct {
        const char* what;
        void (*make)(const fs::path&);
    } cases[] = {
        {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }},
        {"a pipe in its place, which must not hang the game", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }},
        {"a link that loops", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the previous case. remove_all deletes a link itself and does not follow it,
        // so the looping one goes too.
        fs::remove_all(file);
        c.make(file);
        // symlink_status looks at the link itself; status would try to follow it and throw on the
        // loop.
        const auto kind = fs::symlink_status(file).type();
        LogCapture capture;
        FilePrefsStore store(file);
        ASSERT_EQ(capture.Count(LogSeverity::Warning), 1u);
        const std::string& message = capture.Entries()[0].message;
        // rfind from position 0 works as a test for the beginning of the string. The reason in
        // parentheses is left open, since it may differ between the cases.
        EXPECT_EQ(message.rfind("Saved data in " + file.string() + " cannot be read (", 0), 0u) << message;
        EXPECT_NE(message.find("it is left as it is"), std::string::npos) << message;
        EXPECT_TRUE(store.Values().empty());
        store.SetInt("CurrentLevel", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(fs::symlink_status(file).type(), kind) << "it is still there";
        // Only a file that was read and found bad, or is too large, is moved aside; these stay
        // where they are.
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
    }
}

TEST_F(FilePrefsStoreTest, ASecondCopyOfTheGameReadsTheSaveAndLeavesItAlone) {
    {
        FilePrefsStore first(file);
        first.SetInt("CurrentLevel", 3);
        ASSERT_TRUE(first.Save());
        // Opened while the first store is still alive on the same file. The 4 saved here is the
        // value that the rest of the test expects on disk.
        FilePrefsStore reopened(file);
        reopened.SetInt("CurrentLevel", 4);
        EXPECT_TRUE(reopened.Save()) << "one process never locks itself out";
    }
    // Stands for a save that was cut short. It must survive as long as the lock is held elsewhere
    // and be gone once a store holds the lock again.
    std::ofstream(dir / "prefs.json.tmp-123-0") << "{\"CurrentLevel\":";

    // Another copy holds the lock: a separate lock on the lock file, as another process takes it.
    const fs::path lockFile = dir / "prefs.json.lock";
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    // flock belongs to the open file description and not to the process, so this separate open
    // conflicts with the store just as another program would. LOCK_NB makes the call fail at once
    // instead of waiting, should the stores above not have let go of the lock at the end of their
    // scope.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        LogCapture capture;
        FilePrefsStore second(file);
        EXPECT_EQ(second.GetInt("CurrentLevel"), 4) << "it plays on from the saved progress";
        // Comparing the whole list also shows that nothing else was logged.
        EXPECT_EQ(capture.Entries(),
                  (std::vector<LogEntry>{
                      {LogSeverity::Warning, "Saved data in " + file.string() +
                                                 " is in use by another copy of the game; this copy plays on from the "
                                                 "saved progress and saves nothing."}}));
        second.SetInt("CurrentLevel", 9);
        EXPECT_FALSE(second.Save());
        EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-123-0")) << "the other copy's files are left alone";
    }
    ::close(other);

    // Closing the only descriptor released the lock, so this store can take it. It reads 4 and not
    // 9, because the second copy's change never reached the file.
    FilePrefsStore after(file);
    EXPECT_EQ(after.GetInt("CurrentLevel"), 4);
    EXPECT_EQ(Files(), (std::set<std::string>{"prefs.json", "prefs.json.lock"}))
        << "temporaries left by a copy that died mid-save are cleared by the next holder";
    EXPECT_TRUE(after.Save());
}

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
    const std::string first = "{\"CurrentLevel\": 3,";
    const std::string second = "[\"not an object\"]";
    std::ofstream(file) << first;
    {
        LogCapture capture;
        FilePrefsStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 3) << "a save cut short keeps what it holds";
        ASSERT_EQ(capture.Count(LogSeverity::Warning), 1u);
        EXPECT_NE(capture.Entries()[0].message.find("kept as " + (dir / "prefs.json.corrupt").string()),
                  std::string::npos)
            << capture.Entries()[0].message;
        store.SetInt("CurrentLevel", 4);
        ASSERT_TRUE(store.Save());
    }
    std::ofstream(file, std::ios::trunc) << second;
    {
        LogCapture capture;
        FilePrefsStore store(file);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_NE(capture.Entries().at(0).message.find("it was moved to " + (dir / "prefs.json.corrupt-2").string()),
                  std::string::npos)
            << capture.Entries()[0].message;
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(Read(dir / "prefs.json.corrupt"), first) << "the first kept copy is never overwritten";
    EXPECT_EQ(Read(dir / "prefs.json.corrupt-2"), second);

    // A file far larger than any save is not read in, but kept aside all the same.
    fs::resize_file(file, FilePrefsStore::MaxFileSize + 1);
    FilePrefsStore big(file);
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt-3"));
    EXPECT_EQ(fs::file_size(dir / "prefs.json.corrupt-3"), FilePrefsStore::MaxFileSize + 1);
}

// A value nested past any depth the reader takes costs only its own key, in bounded stack, and
// the save written afterwards is small again; a nesting the reader does take is written back as
// it was read, compact, so a save never grows by being read and written.
TEST_F(FilePrefsStoreTest, DeepNestingCostsOnlyItsOwnKeyAndTheWrittenSaveNeverGrows) {
    const struct {
        const char* what;
        size_t depth;
        const char* open;
        const char* close;
        bool kept;
        bool closed = true;
    } cases[] = {
        {"lists 64 deep, the most that is kept", 64, "[ ", " ]", true},
        {"objects 64 deep", 64, "{ \"a\" : ", " }", true},
        {"lists 1,000 deep", 1000, "[", "]", false},
        {"objects 10,000 deep", 10000, "{\"a\":", "}", false},
        {"lists 100,000 deep", 100000, "[", "]", false},
        {"lists 100,000 deep, never closed: what follows is inside them", 100000, "[", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string nested;
        for (size_t i = 0; i < c.depth; ++i) nested += c.open;
        nested += "1";
        for (size_t i = 0; i < c.depth; ++i) nested += c.close;
        const std::string saved =
            "{\n  \"CurrentLevel\": 12,\n  \"Best.3\": 5,\n  \"X\": " + nested + ",\n  \"Stars.3\": 2\n}\n";
        std::ofstream(file) << saved;
        LogCapture capture;
        {
            FilePrefsStore store(file);
            EXPECT_EQ(store.GetInt("CurrentLevel"), 12);
            EXPECT_EQ(store.GetInt("Best.3"), 5);
            EXPECT_EQ(store.GetInt("Stars.3"), c.closed ? 2 : 0);
            EXPECT_EQ(capture.Count(LogSeverity::Warning), 1u) << "one warning, naming the file";
            EXPECT_NE(capture.Entries().at(0).message.find(file.string()), std::string::npos);
            store.SetInt("CurrentLevel", 13);
            ASSERT_TRUE(store.Save());
        }
        const std::string written = Read(file);
        EXPECT_LE(written.size(), saved.size()) << "nothing grows by being read and written";
        if (c.kept) {
            std::string compact = nested;
            std::erase(compact, ' ');
            EXPECT_NE(written.find("\"X\":" + compact), std::string::npos) << "kept as it was read, compact";
        } else {
            EXPECT_EQ(written,
                      std::string("{\"Best.3\":5,\"CurrentLevel\":13") + (c.closed ? ",\"Stars.3\":2" : "") + "}\n");
            EXPECT_EQ(Read(dir / "prefs.json.corrupt"), saved) << "the whole original is kept aside";
        }
        FilePrefsStore again(file);
        EXPECT_EQ(again.GetInt("CurrentLevel"), 13);
    }
}

// One bad token in a key the game may not even use leaves every other key as it was: the level,
// the best results, the stars and the settings load, one warning names the file and the whole
// original is kept aside.
TEST_F(FilePrefsStoreTest, ABadTokenInOneKeyLeavesEveryOtherKeyAsItWas) {
    const struct {
        const char* what;
        std::string member;
        bool keptAside;  // unreadable, rather than read and kept as a value the game cannot use
    } cases[] = {
        {"a number beyond any float", "\"Odd\": 1e400", false},
        {"a number of a thousand digits", "\"Odd\": " + std::string(1000, '9'), false},
        {"NaN", "\"Odd\": NaN", true},
        {"Infinity", "\"Odd\": -Infinity", true},
        {"an invalid UTF-8 byte in a text", "\"Odd\": \"a\xff\"", true},
        {"an invalid UTF-8 byte in a key", "\"Od\xc3\": 1", true},
        {"half a surrogate pair", "\"Odd\": \"\\ud800\"", true},
        {"a comment", "\"Odd\": 1 /* note */", true},
        {"a single-quoted text", "\"Odd\": 'x'", true},
        {"a trailing comma in a list", "\"Odd\": [1, 2,]", true},
        {"a control character in a text", "\"Odd\": \"a\tb\"", true},
        {"a number with a leading zero", "\"Odd\": 012", true},
        {"a text longer than any value kept", "\"Odd\": \"" + std::string(70000, 'x') + "\"", true},
        {"a key longer than any key kept", "\"" + std::string(70000, 'k') + "\": 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string saved =
            "{\"Best.1\": 3, \"CurrentLevel\": 7, " + c.member + ", \"Stars.1\": 2, \"Volume\": 0.25, \"Name\": \"x\"}";
        std::ofstream(file) << saved;
        LogCapture capture;
        FilePrefsStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 7);
        EXPECT_EQ(store.GetInt("Best.1"), 3);
        EXPECT_EQ(store.GetInt("Stars.1"), 2);
        EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.25f);
        EXPECT_EQ(store.GetString("Name"), "x");
        ASSERT_EQ(capture.Count(LogSeverity::Warning), 1u);
        EXPECT_NE(capture.Entries()[0].message.find(file.string()), std::string::npos) << capture.Entries()[0].message;
        EXPECT_EQ(fs::exists(dir / "prefs.json.corrupt"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(Read(dir / "prefs.json.corrupt"), saved);
        }
        EXPECT_FALSE(store.NotSaving());
    }
    // Trailing text after the object, and a second object, cost nothing that was read.
    for (const char* tail : {" x", "{\"CurrentLevel\": 1}"}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file) << std::string("{\"CurrentLevel\": 7}") + tail;
        LogCapture capture;
        FilePrefsStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 7) << tail;
        EXPECT_EQ(capture.Count(LogSeverity::Warning), 1u) << tail;
    }
}

TEST_F(FilePrefsStoreTest, ACorruptFileThatCannotBeMovedAsideIsLeftInPlaceAndNeverSavedOver) {
    // A name with room for ".lock" but not for ".corrupt" makes keeping it aside fail for real.
    const fs::path longFile = dir / std::string(250, 'p');
    for (const std::string broken : {"[broken", "{\"CurrentLevel\": 3, broken"}) {
        SCOPED_TRACE(broken);
        std::ofstream(longFile, std::ios::trunc) << broken;
        LogCapture capture;
        FilePrefsStore store(longFile);
        bool honest = false;
        for (const LogEntry& entry : capture.Entries()) {
            honest |= entry.message.find("could not be") != std::string::npos &&
                      entry.message.find("aside") != std::string::npos &&
                      entry.message.find("it is left as it is") != std::string::npos &&
                      entry.message.find("was moved") == std::string::npos &&
                      entry.message.find("was kept") == std::string::npos;
        }
        EXPECT_TRUE(honest) << "the warning says the copy was not kept";
        store.SetInt("CurrentLevel", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(Read(longFile), broken);
        EXPECT_TRUE(store.NotSaving());
    }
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

// The lock is taken anew when its file is removed under the running game, and given up (this copy
// stops saving) when another copy locked the new file meanwhile, so the two never save over each
// other.
TEST_F(FilePrefsStoreTest, TheLockHoldsWhenItsFileIsRemovedUnderARunningGame) {
    const fs::path lockFile = dir / "prefs.json.lock";
    FilePrefsStore store(file);
    store.SetInt("CurrentLevel", 3);
    ASSERT_TRUE(store.Save());

    fs::remove(lockFile);
    store.SetInt("CurrentLevel", 4);
    EXPECT_TRUE(store.Save()) << "nobody else took it: this copy locks the new file and saves";
    const int probe = ::open(lockFile.c_str(), O_RDWR);
    ASSERT_GE(probe, 0) << "the lock file is there again";
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0) << "and locked";
    ::close(probe);

    // Removed again, and another copy locks the new file and saves three levels further.
    fs::remove(lockFile);
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::ofstream(file, std::ios::trunc) << "{\"CurrentLevel\":7}";
    LogCapture capture;
    store.SetInt("CurrentLevel", 5);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "Saved data in " + file.string() +
                                                           ": its lock file was removed while the game ran, and "
                                                           "another copy of the game now saves into it; this copy "
                                                           "stops saving (what it saved before is there, merged with "
                                                           "the other copy's)."));
    EXPECT_EQ(Read(file), "{\"CurrentLevel\":7}") << "the other copy's progress stays";
    EXPECT_TRUE(store.NotSaving());
    ::close(other);
}

// A save changed on disk while the game runs (a hand edit, a copy that got past the lock) is merged
// before it is written over: progress the other wrote further stays, settings this copy changed
// win, and only a reset moves progress back.
TEST_F(FilePrefsStoreTest, ASaveEditedDuringPlayIsMergedAndProgressNeverGoesBack) {
    using Further = PrefsStore::Further;
    PrefsStore::SetProgressKeys(
        {{"CurrentLevel", false, Further::Higher}, {"Best.", true, Further::Lower}, {"Stars.", true, Further::Higher}});
    std::ofstream(file) << R"({"CurrentLevel":3,"Best.1":4,"Stars.1":1,"Volume":0.5})";
    FilePrefsStore store(file);
    std::ofstream(file, std::ios::trunc) << R"({"CurrentLevel":6,"Best.1":2,"Best.2":5,"Stars.1":3,"Volume":0.75})";
    store.SetInt("CurrentLevel", 4);
    store.SetInt("Best.1", 3);
    store.SetInt("Stars.1", 2);
    store.SetFloat("Volume", 0.25f);
    LogCapture capture;
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(capture.Count(LogSeverity::Warning), 1u) << "the merge is told";
    EXPECT_EQ(Read(file), "{\"Best.1\":2,\"Best.2\":5,\"CurrentLevel\":6,\"Stars.1\":3,\"Volume\":0.25}\n");
    EXPECT_EQ(store.GetInt("CurrentLevel"), 6) << "play goes on from the further level";

    // A reset is the player's own word: it goes over what is stored.
    store.DeleteKey("CurrentLevel");
    store.SetInt("Best.2", 9);
    std::ofstream(file, std::ios::trunc) << R"({"CurrentLevel":8,"Best.1":2,"Best.2":5,"Stars.1":3,"Volume":0.25})";
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Read(file), "{\"Best.1\":2,\"Best.2\":9,\"Stars.1\":3,\"Volume\":0.25}\n");
    PrefsStore::SetProgressKeys({});
}

// A save that is a link is written through to the file it leads to, which stays a link's target;
// the save and its temporaries are the player's alone; a read-only folder says nothing is saved.
TEST_F(FilePrefsStoreTest, ALinkedSaveIsWrittenThroughAndTheSaveIsThePlayersAlone) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "real.json";
    std::ofstream(target) << R"({"CurrentLevel":3})";
    fs::create_symlink(target, file);
    {
        FilePrefsStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
        store.SetInt("CurrentLevel", 4);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_symlink(file)) << "the link stays a link";
    EXPECT_EQ(Read(target), "{\"CurrentLevel\":4}\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "prefs.json") << R"({"CurrentLevel":5})";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture capture;
    FilePrefsStore store(locked / "prefs.json");
    EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
    EXPECT_TRUE(store.NotSaving());
    ASSERT_EQ(capture.Count(LogSeverity::Warning), 1u);
    const std::string& message = capture.Entries()[0].message;
    EXPECT_EQ(
        message.rfind(
            "Saved data in " + (locked / "prefs.json").string() + " cannot be saved: its folder cannot be written", 0),
        0u)
        << message;
    EXPECT_NE(message.find("saves nothing"), std::string::npos) << message;
    fs::permissions(locked, fs::perms::owner_all);
}
